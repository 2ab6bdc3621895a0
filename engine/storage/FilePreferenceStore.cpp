/*
 * Loads typed values from a JSON file into the base store and writes the whole map back whenever
 * the base calls Persist. Loading runs once, in the constructor, and sends each entry through
 * Restore, so a file's entries meet the same checks as values from the setters. Content that does
 * not parse, or that loses an entry on the way in, is copied aside during that load, before a
 * later change can replace the file.
 */
#include "engine/storage/FilePreferenceStore.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// The file's layout; a later layout raises the version and keeps reading this one.
constexpr const char* kFormatKey = "preferences";
constexpr int kFormatVersion = 1;
constexpr const char* kValuesKey = "values";

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Read();
}

// The JSON type carries the value's type: the text "7" is written in quotes and the number 7
// without, and Read uses that difference to restore the right alternative.
std::string FilePreferenceStore::Format(const std::map<std::string, Value, std::less<>>& values) {
    Json entries = Json::object();
    for (const auto& [key, value] : values) {
        if (const std::string* text = std::get_if<std::string>(&value)) {
            entries[key] = *text;
        } else {
            entries[key] = std::get<int32_t>(value);
        }
    }
    Json document = {{kFormatKey, kFormatVersion}, {kValuesKey, std::move(entries)}};
    // Bytes that are not UTF-8 cannot go into JSON text; they become U+FFFD rather than stop the
    // write.
    return document.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

void FilePreferenceStore::Read() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    // The size is checked before the bytes are read, so a huge file never gets loaded into memory.
    const uintmax_t size = std::filesystem::file_size(file_, error);
    if (error || size > kMaxFileBytes) {
        Log::Warning("The preference file " + file_.string() +
                     " is too large or cannot be sized; its preferences are not read.");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        Log::Warning("The preference file " + file_.string() + " cannot be read.");
        return;
    }
    // With exceptions turned off, malformed JSON, an empty file included, comes back as a
    // discarded value that the next check catches.
    const Json document = Json::parse(bytes, nullptr, false);
    // Points into document, which therefore has to outlive the loop below.
    const Json* entries = nullptr;
    if (!document.is_discarded() && document.is_object()) {
        const auto found = document.find(kValuesKey);
        if (found != document.end() && found->is_object()) {
            entries = &*found;
        }
    }
    if (entries == nullptr) {
        Log::Warning("The preference file " + file_.string() +
                     " is not a preference file; the defaults are used.");
        KeepAside(bytes);
        return;
    }
    // Turns false when an entry has the wrong type or is refused by Restore; the loop goes on, so
    // a bad entry costs only itself.
    bool whole = true;
    for (const auto& [key, value] : entries->items()) {
        bool typed = false;
        bool kept = false;
        if (value.is_string()) {
            typed = true;
            kept = Restore(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // Fetched as 64 bits so that 3000000000 is seen to exceed 2147483647; narrowing it at
            // once would store a different number.
            const int64_t number = value.get<int64_t>();
            typed = number >= std::numeric_limits<int32_t>::min() &&
                    number <= std::numeric_limits<int32_t>::max();
            kept = typed && Restore(key, static_cast<int32_t>(number));
        }
        // Restore logs its own refusals, so only entries of the wrong type or range are reported
        // here.
        if (!typed) {
            Log::Warning("The preference '" + key.substr(0, 60) + "' in " + file_.string() +
                         " is not a text or a whole number in range; it is left out.");
        }
        whole = whole && kept;
    }
    if (!whole) {
        KeepAside(bytes);
    }
}

// The suffix is appended to the full name, giving "preferences.json.unreadable", and a copy from
// an earlier run is replaced. The bytes are stored as read, not reformatted, and keptAside_ is set
// only once the copy has been written.
void FilePreferenceStore::KeepAside(const std::string& bytes) {
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    std::string error;
    if (!AtomicFile::Write(aside, bytes, &error)) {
        Log::Warning("Could not keep the unreadable preference file aside: " + error);
        return;
    }
    keptAside_ = aside;
    Log::Warning("The unreadable preference file was kept as " + aside.string() + ".");
}

bool FilePreferenceStore::Persist(const std::map<std::string, Value, std::less<>>& values) {
    // An error from making the folder can be ignored: without the folder the write below fails and
    // reports why.
    std::error_code ignored;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    std::string error;
    if (!AtomicFile::Write(file_, Format(values), &error)) {
        Log::Warning("Could not save the preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace Engine
