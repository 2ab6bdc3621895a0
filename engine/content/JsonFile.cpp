/*
 * Parses JSON text under a nesting limit and reads JSON files under a size limit, turning library
 * errors into short messages. A file passes from ReadJsonFile to JsonFile::Read, which checks and
 * loads the bytes, and on to JsonFile::Parse, which feeds the parser's events through
 * DepthCappedBuilder. The message travels back through `error`, and ReadJsonFile adds it to the
 * report. On failure the output value is null, never a partly built one.
 */
#include "engine/content/JsonFile.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"

namespace Engine {
namespace {

using nlohmann::json;

// The library's messages start with "[json.exception.parse_error.101] "; the byte says enough.
// Overflow messages quote the whole number, however long the file made it.
std::string PlainMessage(const char* what) {
    std::string message = what;
    // Only a prefix at the very start is cut, so brackets later in the message stay.
    if (size_t end = message.find("] "); message.rfind('[', 0) == 0 && end != std::string::npos) {
        message.erase(0, end + 2);
    }
    constexpr size_t kMaxMessage = 200;
    // Measured after the prefix is gone: 250 characters end up as the first 200 plus "...".
    if (message.size() > kMaxMessage) {
        message.resize(kMaxMessage);
        message += "...";
    }
    return message;
}

// Builds the value as the library's own parser does, refusing to open a level beyond the cap.
// Returning false from an event stops the parse at once, so nothing deeper is ever read.
class DepthCappedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // `false` turns off the builder's own throwing. It keeps a reference to `out`, which must
    // outlive this object.
    explicit DepthCappedBuilder(json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(string_t& value) { return dom_.string(value); }
    bool binary(binary_t& value) { return dom_.binary(value); }
    bool key(string_t& value) { return dom_.key(value); }
    // Enter has to come first: when it refuses, the DOM builder never hears of the new level.
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    // An end event follows only a start that was accepted, so depth_ cannot drop below zero.
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    // "1e999" is valid syntax but too large for a double, so it arrives as another exception type
    // and takes the second form.
    bool parse_error(std::size_t byte, const std::string& /*token*/, const json::exception& e) {
        // Syntax errors say where; a number out of range says which number.
        error_ = dynamic_cast<const json::parse_error*>(&e) != nullptr
                     ? "broken JSON at byte " + std::to_string(byte) + ": " + PlainMessage(e.what())
                     : "broken JSON: " + PlainMessage(e.what());
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    bool Enter() {
        // At depth 255 the 256th level still opens; at 256 the next one is refused and the parse
        // stops.
        if (depth_ >= JsonFile::kMaxDepth) {
            error_ = "nested more than " + std::to_string(JsonFile::kMaxDepth) + " levels deep";
            return false;
        }
        ++depth_;
        return true;
    }

    // The library's DOM builder, the one json::parse uses, without the exceptions.
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    std::string error_;
};

}  // namespace

// Builds into a local value and moves it out only on success. `error` is left alone when parsing
// succeeds.
bool JsonFile::Parse(std::string_view text, json& out, std::string& error) {
    out = nullptr;
    json parsed;
    DepthCappedBuilder builder(parsed);
    try {
        if (json::sax_parse(text.begin(), text.end(), &builder)) {
            out = std::move(parsed);
            return true;
        }
        error = builder.Error().empty() ? std::string("broken JSON") : builder.Error();
    } catch (const json::exception& e) {
        error = "broken JSON: " + PlainMessage(e.what());
    } catch (const std::exception& e) {
        error = std::string("cannot parse the text: ") + PlainMessage(e.what());
    }
    return false;
}

bool JsonFile::Read(const std::filesystem::path& file, json& out, std::string& error) {
    out = nullptr;
    std::error_code code;
    // A directory also ends here, as does a path whose status cannot be read.
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "file not found";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code) {
        error = "cannot read the file: " + code.message();
        return false;
    }
    if (size > kMaxBytes) {
        error = "the file has " + std::to_string(size) + " bytes; at most " +
                std::to_string(kMaxBytes) + " are read";
        return false;
    }
    // Binary mode avoids newline translation, so the bytes read match the measured size.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "cannot open the file";
        return false;
    }
    // Only the bytes measured above are read, even if the file grows meanwhile.
    std::string text(static_cast<size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (stream.bad()) {
        error = "cannot read the file";
        return false;
    }
    // If the file shrank after being measured, the unread tail of zero bytes is dropped before
    // parsing.
    text.resize(static_cast<size_t>(stream.gcount()));
    return Parse(text, out, error);
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. `out` can
// already be overwritten when a non-finite value makes this return false.
bool JsonFile::ReadNumber(const json& value, double& out) {
    if (const auto* f = value.get_ptr<const json::number_float_t*>()) {
        out = *f;
    } else if (const auto* u = value.get_ptr<const json::number_unsigned_t*>()) {
        out = static_cast<double>(*u);
    } else if (const auto* i = value.get_ptr<const json::number_integer_t*>()) {
        out = static_cast<double>(*i);
    } else {
        return false;
    }
    return std::isfinite(out);
}

bool ReadJsonFile(const std::filesystem::path& file, json& out, ContentReport& report,
                  std::string_view fileLabel) {
    std::string error;
    if (JsonFile::Read(file, out, error)) {
        return true;
    }
    report.Add(fileLabel.empty() ? file.generic_string() : std::string(fileLabel), "", "",
               std::move(error));
    return false;
}

}  // namespace Engine
