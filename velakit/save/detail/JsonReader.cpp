/*
 * Reads a record from Json text in stages: a scan for depth and key count, the library's parse
 * into a document, checks of the three outer keys, then the record's sync function pulling its
 * fields by name. at_ is the object being read and fieldsRead_ the number of its fields found so
 * far; SyncObject saves and restores both around each nested object. That count also gives the
 * likely place of the next key and shows at the end whether undeclared keys remain. Missing,
 * mistyped and undeclared fields all stop the read.
 */
#include "velakit/save/detail/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Base64.h"
#include "velakit/save/detail/TextLayer.h"

namespace Vela::detail {
namespace {

// Far deeper than any record nests; refused before parsing, so hostile text cannot make the
// parser or the document's destruction dig arbitrarily deep.
constexpr size_t kMaxDepth = 32;
// Far more keys than any record declares. The parser keeps an object's keys in order and looks
// each new one up among those before it, so a hostile object of a million keys would take hours.
constexpr size_t kMaxKeys = 1024;

struct ShapeProblem {
    size_t at = std::string_view::npos;
    bool tooDeep = false;
};

// Where the text nests deeper than the limit or holds an object with too many keys, found
// without parsing it; `at` is npos when neither.
ShapeProblem CheckShape(std::string_view text) {
    struct Level {
        bool object = false;
        size_t keys = 0;
    };
    Level levels[kMaxDepth];
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            // The digits of a unicode escape can pass as ordinary characters.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Tested before the push: 32 open levels are allowed, the 33rd opening is refused, and
            // levels is never overrun.
            if (depth == kMaxDepth) {
                return {i, true};
            }
            levels[depth++] = Level{c == '{', 0};
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if (c == ',' && depth > 0 && levels[depth - 1].object &&
                   ++levels[depth - 1].keys >= kMaxKeys) {
            // Commas stand for keys: 1024 keys have 1023 commas and pass, while the 1024th comma
            // announces a 1025th key. Commas in lists are not counted.
            return {i, false};
        }
    }
    return {};
}

std::string_view TypeName(const nlohmann::ordered_json& value) {
    // The order of tests matters: is_number also holds for fractional numbers, so those are picked
    // out first.
    if (value.is_number_float()) {
        return "a fractional number";
    }
    if (value.is_number()) {
        return "a whole number";
    }
    if (value.is_string()) {
        return "a string";
    }
    if (value.is_boolean()) {
        return "true or false";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "a list";
    }
    return "null";
}

// The names a record declares, to find the one stray key in a message.
class DeclaredNames final : public Archive {
public:
    // Runs as a writer, with false where the readers pass true; the overrides note names and leave
    // the values alone.
    explicit DeclaredNames(uint32_t version) : Archive(false, version) {}
    std::vector<std::string_view> names;

    void Field(std::string_view name, bool&) override { names.push_back(name); }
    void Field(std::string_view name, int32_t&) override { names.push_back(name); }
    void Field(std::string_view name, int64_t&) override { names.push_back(name); }
    void Field(std::string_view name, float&) override { names.push_back(name); }
    void Field(std::string_view name, double&) override { names.push_back(name); }
    void Field(std::string_view name, std::string&) override { names.push_back(name); }
    using Archive::Field;

private:
    std::string Path() const override { return {}; }
    // Nested records and lists give only their own name, since SyncObject checks each object by
    // itself.
    void RecordField(std::string_view name, SaveRecordKind, void*,
                     void (*)(void*, Archive&)) override {
        names.push_back(name);
    }
    void ListField(std::string_view name, const RecordListSlot&) override { names.push_back(name); }
};

}  // namespace

std::string JsonReader::Read(std::string_view text, const RecordRef& record) {
    const std::string what = "Json " + std::string(SaveRecordKindName(record.kind)) + " text";
    if (const ShapeProblem shape = CheckShape(text); shape.at != std::string_view::npos) {
        return what +
               (shape.tooDeep
                    ? " nests deeper than " + std::to_string(kMaxDepth) + " levels"
                    : " has an object of more than " + std::to_string(kMaxKeys) + " keys") +
               " at offset " + std::to_string(shape.at);
    }
    nlohmann::ordered_json root;
    try {
        root = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        return what + " is not valid Json: " + e.what();
    }
    if (!root.is_object()) {
        return what + " is " + std::string(TypeName(root)) + ", not a record";
    }
    const auto kind = root.find("kind");
    const auto version = root.find("version");
    const auto data = root.find("data");
    // find gives end() for a missing key, so each key is tested for that before its type is read.
    // A version of -1 or 2.0 is not an unsigned number and is refused; the size test refuses a
    // fourth key.
    if (kind == root.end() || !kind->is_string() || version == root.end() ||
        !version->is_number_unsigned() || data == root.end() || !data->is_object() ||
        root.size() != 3) {
        return what +
               " is not a save record: it needs exactly \"kind\", \"version\" and "
               "\"data\"";
    }
    const std::string& kindName = kind->get_ref<const std::string&>();
    if (kindName != SaveRecordKindName(record.kind)) {
        return what + " holds a " + kindName + " record instead";
    }
    // Compared at 64 bits: narrowed first, 4294967297 would become 1 and pass.
    const uint64_t v = version->get<uint64_t>();
    if (v < 1 || v > kCurrentVersion) {
        return what + " is of save format version " + std::to_string(v) +
               ", but this build reads versions 1 to " + std::to_string(kCurrentVersion);
    }
    JsonReader reader(static_cast<uint32_t>(v), record.kind);
    reader.SyncObject(*data, [&record](Archive& a) { record.Sync(a); });
    return reader.Failed() ? what + ": " + reader.Error() : std::string();
}

JsonReader::JsonReader(uint32_t version, SaveRecordKind kind)
    : Archive(true, version), path_(SaveRecordKindName(kind)) {}

// Runs sync on one object. It may be called a second time, with DeclaredNames, to find a stray
// key, so it has to be repeatable.
template <class SyncFn>
void JsonReader::SyncObject(nlohmann::ordered_json& object, const SyncFn& sync) {
    nlohmann::ordered_json* outer = at_;
    const size_t outerRead = fieldsRead_;
    at_ = &object;
    fieldsRead_ = 0;
    sync(static_cast<Archive&>(*this));
    if (!Failed() && fieldsRead_ != object.size()) {
        // Every declared field was found, so some key is not declared: name the first.
        // At the text's version: a field a later version added is stray in an older text.
        DeclaredNames declared(Version());
        sync(static_cast<Archive&>(declared));
        for (const auto& item : object.items()) {
            if (std::find(declared.names.begin(), declared.names.end(), item.key()) ==
                declared.names.end()) {
                Fail(path_.Text() + " has a field \"" + item.key() +
                     "\" that the record does not declare");
                break;
            }
        }
    }
    // Restored on failure too, so the enclosing object gets back its own place and count.
    at_ = outer;
    fieldsRead_ = outerRead;
}

// Gives the field's value inside the document, or null if it is missing or anything failed
// earlier. Each hit raises fieldsRead_, which is both the count and the index to try next. With
// keys b, a, c and fields read as a, b, c, the first two miss at positions 0 and 1 and are
// searched for, while c is found directly at 2.
nlohmann::ordered_json* JsonReader::Find(std::string_view name) {
    if (Failed()) {
        return nullptr;
    }
    // The writer keeps the declared order, so the next field is almost always the next key;
    // anything else (a file edited by hand) is searched for.
    auto& object = at_->get_ref<nlohmann::ordered_json::object_t&>();
    if (fieldsRead_ < object.size()) {
        // The object_t of ordered_json keeps its pairs in a vector, so a position can be indexed
        // directly.
        auto& next = object.begin()[static_cast<std::ptrdiff_t>(fieldsRead_)];
        if (next.first == name) {
            ++fieldsRead_;
            return &next.second;
        }
    }
    const auto found = at_->find(name);
    if (found == at_->end()) {
        FailField(name, "is missing");
        return nullptr;
    }
    ++fieldsRead_;
    return &*found;
}

void JsonReader::WrongType(std::string_view name, const nlohmann::ordered_json& value,
                           std::string_view wanted) {
    FailField(name, "holds " + std::string(TypeName(value)) + " where " + std::string(wanted) +
                        " belongs");
}

void JsonReader::Field(std::string_view name, bool& value) {
    if (const nlohmann::ordered_json* found = Find(name)) {
        if (!found->is_boolean()) {
            WrongType(name, *found, "true or false");
            return;
        }
        value = found->get<bool>();
    }
}

// Reads through the 64-bit overload, so an out-of-range number such as 2147483648 is reported with
// its value instead of being wrapped.
void JsonReader::Field(std::string_view name, int32_t& value) {
    int64_t wide = 0;
    Field(name, wide);
    if (Failed()) {
        return;
    }
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        FailField(name, "holds " + std::to_string(wide) + ", which does not fit a 32-bit number");
        return;
    }
    value = static_cast<int32_t>(wide);
}

void JsonReader::Field(std::string_view name, int64_t& value) {
    if (const nlohmann::ordered_json* found = Find(name)) {
        // Unsigned first: the library counts an unsigned number as an integer too, and reading
        // one above the 64-bit limit as signed would wrap it.
        if (found->is_number_unsigned()) {
            const auto raw = found->get<uint64_t>();
            if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                FailField(name,
                          "holds " + std::to_string(raw) + ", which does not fit a 64-bit number");
                return;
            }
            value = static_cast<int64_t>(raw);
        } else if (found->is_number_integer()) {
            // Reached by literals with a minus sign, as the library parses plain whole numbers as
            // unsigned.
            value = found->get<int64_t>();
        } else {
            // Also taken for whole numbers beyond 64 bits, which the library parses as fractional.
            WrongType(name, *found, "a whole number");
        }
    }
}

// Json has no literal for infinity or NaN, so a string that ParseNonFinite recognises is accepted
// as well. Whole numbers are fine here: 2 reads as 2.0.
bool JsonReader::ReadNumber(std::string_view name, double& value, std::string_view wanted) {
    const nlohmann::ordered_json* found = Find(name);
    if (found == nullptr) {
        return false;
    }
    if (found->is_number()) {
        value = found->get<double>();
        return true;
    }
    if (found->is_string() && ParseNonFinite(found->get_ref<const std::string&>(), value)) {
        return true;
    }
    WrongType(name, *found, wanted);
    return false;
}

void JsonReader::Field(std::string_view name, float& value) {
    double wide = 0;
    if (!ReadNumber(name, wide, "a number")) {
        return;
    }
    // Converting a finite double beyond float's range is undefined, so 1e39 is refused. Infinity
    // and NaN skip the test and convert as they are.
    if (std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max()) {
        FailField(name, "holds a number too large for its field");
        return;
    }
    value = static_cast<float>(wide);
}

void JsonReader::Field(std::string_view name, double& value) {
    ReadNumber(name, value, "a number");
}

void JsonReader::Field(std::string_view name, std::string& value) {
    nlohmann::ordered_json* found = Find(name);
    if (found == nullptr) {
        return;
    }
    if (found->is_string()) {
        // Each field is read once, and the document is only walked for its keys after this.
        value = std::move(found->get_ref<std::string&>());
        return;
    }
    // Json strings cannot carry arbitrary bytes, so an object with the one key "base64" is read as
    // a string too: {"base64": "QUJD"} gives "ABC". An object of another shape falls through to
    // WrongType.
    if (found->is_object() && found->size() == 1) {
        const auto encoded = found->find("base64");
        if (encoded != found->end() && encoded->is_string()) {
            std::string error;
            if (!Engine::Base64::Decode(encoded->get_ref<const std::string&>(), value, error)) {
                FailField(name, error);
            }
            return;
        }
    }
    WrongType(name, *found, "a string");
}

void JsonReader::RecordField(std::string_view name, SaveRecordKind, void* record,
                             void (*sync)(void*, Archive&)) {
    nlohmann::ordered_json* found = Find(name);
    if (found == nullptr) {
        return;
    }
    if (!found->is_object()) {
        WrongType(name, *found, "a record");
        return;
    }
    path_.Push(name);
    // The nested object gets its own key count, so a stray key is reported against the record that
    // holds it.
    SyncObject(*found, [record, sync](Archive& a) { sync(record, a); });
    path_.Pop();
}

void JsonReader::ListField(std::string_view name, const RecordListSlot& slot) {
    nlohmann::ordered_json* found = Find(name);
    if (found == nullptr) {
        return;
    }
    if (!found->is_array()) {
        WrongType(name, *found, "a list");
        return;
    }
    // The size needs no check against the data left, as BinaryReader makes, because these elements
    // already exist in the parsed document.
    slot.resize(slot.list, found->size());
    path_.Push(name);
    for (size_t i = 0; i < found->size() && !Failed(); ++i) {
        nlohmann::ordered_json& element = (*found)[i];
        path_.PushIndex(i);
        if (!element.is_object()) {
            // The path already ends in the index, so there is no field name to add.
            WrongType({}, element, "a record");
        } else {
            SyncObject(element, [&slot, i](Archive& a) { slot.syncElement(slot.list, i, a); });
        }
        path_.Pop();
    }
    path_.Pop();
}

}  // namespace Vela::detail
