/*
 * Turns a save record into comparable text, and fills one with hard values worth comparing. Both
 * jobs are done by an archive handed to the record's own Sync, so a field named there is covered
 * without a change here. FieldsOf runs the archive that reads, which keeps a path through nested
 * records and lists. RichRecord runs the one that writes, where a single counter steps through
 * tables of values, so the same seed and list size give the same record again.
 */
#pragma once
// Test helpers that walk a save record through its one field declaration: every field as a line
// of text (so two records compare field by field, floats by their bits), and a record whose
// every field holds a distinct, awkward value.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "velakit/save/Archive.h"

namespace VelaTest {

/// Texts that have broken save formats: delimiters, escapes, markup, bytes that are not text.
inline const std::vector<std::string>& AwkwardTexts() {
    // Two entries depend on how they are written. The literal ending in \x9F is split because the
    // e after it is a hex digit and would be taken into the escape. The text with a zero byte is
    // given its length, 3 + 1 + 4 = 8, or it would end at "nul".
    static const std::vector<std::string> texts = {
        "",
        "a|b",
        "*PIPE*",
        "x:4",
        "||",
        "a:PIPE*",
        "<?xml version=\"1.0\"?>",
        "says xml version here",
        "|ROOMDELIMITER|",
        "*DOUBLEPIPE*",
        "*COLON*|*",
        "Gr\xC3\xBC\xC3\x9F"
        "e, \xE6\x97\xA5\xE6\x9C\xAC",
        "tab\tcr\r\nlf\n",
        "  lead and trail  ",
        " ",
        "\x01\x1F control",
        std::string("nul\0byte", 8),
        "\xFF\xFE not UTF-8",
        "]]>&amp;<a>\"'",
        "{\"kind\": \"SaveData\"}",
        std::string(300, 'w'),
    };
    return texts;
}

/// Every field of a record, one "path = value" line each, in declaration order.
class FieldLines final : public Vela::Archive {
public:
    // False here and true in RichFill: this archive only looks at the fields, that one sets them.
    FieldLines() : Archive(false, kCurrentVersion) {}
    std::vector<std::string> lines;

    void Field(std::string_view name, bool& value) override { Add(name, value ? "true" : "false"); }
    void Field(std::string_view name, int32_t& value) override { Add(name, std::to_string(value)); }
    void Field(std::string_view name, int64_t& value) override { Add(name, std::to_string(value)); }
    // Bits tell apart what comparing values would not, such as -0.0 (f2147483648) and 0.0 (f0),
    // and they let a NaN match itself.
    void Field(std::string_view name, float& value) override {
        Add(name, "f" + std::to_string(std::bit_cast<uint32_t>(value)));
    }
    void Field(std::string_view name, double& value) override {
        Add(name, "d" + std::to_string(std::bit_cast<uint64_t>(value)));
    }
    // Bytes outside printable ASCII become \xNN, and so does the backslash. That keeps a real
    // newline, shown as \x0A, distinct from text that spells out those four characters, shown as
    // \x5Cx0A.
    void Field(std::string_view name, std::string& value) override {
        std::string shown;
        for (const char c : value) {
            // Without the cast, a byte such as 0xFF could be a negative char and be formatted as
            // FFFFFFFF instead of FF.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b >= 0x7F || c == '\\') {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", b);
                shown += hex;
            } else {
                shown += c;
            }
        }
        Add(name, "\"" + shown + "\"");
    }
    using Archive::Field;

private:
    std::string Path() const override { return path_; }
    void Add(std::string_view name, const std::string& value) {
        lines.push_back(path_ + "." + std::string(name) + " = " + value);
    }
    // The path grows for the nested fields and is put back afterwards, or the fields that follow
    // would carry this record's name.
    void RecordField(std::string_view name, Vela::SaveRecordKind, void* record,
                     void (*sync)(void*, Vela::Archive&)) override {
        const std::string outer = path_;
        path_ += "." + std::string(name);
        sync(record, *this);
        path_ = outer;
    }
    // The size gets a line of its own, so an empty list still shows. Element paths are built from
    // outer each time: a list named items with two elements gives .items has 2, then lines under
    // .items[0] and .items[1].
    void ListField(std::string_view name, const Vela::RecordListSlot& slot) override {
        const std::string outer = path_;
        lines.push_back(path_ + "." + std::string(name) + " has " + std::to_string(slot.size));
        for (size_t i = 0; i < slot.size; ++i) {
            path_ = outer + "." + std::string(name) + "[" + std::to_string(i) + "]";
            slot.syncElement(slot.list, i, *this);
        }
        path_ = outer;
    }
    std::string path_;
};

template <Vela::SaveRecord R>
std::vector<std::string> FieldsOf(const R& record) {
    FieldLines lines;
    // Sync takes a record it may change, as the same declaration also fills records; FieldLines
    // changes none of the fields.
    const_cast<R&>(record).Sync(lines);
    return lines.lines;
}

/// Fills each field it is handed with the next of a run of awkward values.
class RichFill final : public Vela::Archive {
public:
    explicit RichFill(uint32_t seed, size_t listSize)
        : Archive(true, kCurrentVersion), n_(seed), listSize_(listSize) {}

    void Field(std::string_view, bool& value) override { value = (n_++ % 2) == 0; }
    void Field(std::string_view, int32_t& value) override {
        static const int32_t values[] = {
            7, -1,    std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
            0, 123456};
        // The first slot also adds the counter, so it differs from one round to the next: 7 at n_
        // = 0, 13 at 6, 19 at 12.
        value = values[n_ % 6] + (n_ % 6 == 0 ? static_cast<int32_t>(n_) : 0);
        ++n_;
    }
    void Field(std::string_view, int64_t& value) override {
        static const int64_t values[] = {std::numeric_limits<int64_t>::min(),
                                         std::numeric_limits<int64_t>::max(), -5, 1ll << 40};
        value = values[n_++ % 4];
    }
    void Field(std::string_view, float& value) override {
        // Values that are easily lost on the way through text: negative zero, 1e-40 below the
        // normal range, NaN and the infinities. 16777217 has no float of its own and is held as
        // 16777216.
        static const float values[] = {0.1f,
                                       -0.0f,
                                       1e-40f,
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::min(),
                                       123456.789f,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777217.0f,
                                       3.0f};
        value = values[n_++ % 11];
    }
    void Field(std::string_view, double& value) override {
        static const double values[] = {0.1,       -0.0,
                                        5e-324,    std::numeric_limits<double>::max(),
                                        1.0 / 3.0, std::numeric_limits<double>::infinity()};
        value = values[n_++ % 6];
    }
    void Field(std::string_view, std::string& value) override {
        const auto& texts = AwkwardTexts();
        value = texts[n_++ % texts.size()];
    }
    using Archive::Field;

private:
    std::string Path() const override { return {}; }
    // Kept within 0 to count - 1: with count 3 and n_ at 7 the value is 1. count must be above
    // zero.
    void EnumField(std::string_view, int32_t& value, int32_t count) override {
        value = static_cast<int32_t>(n_++ % static_cast<uint32_t>(count));
    }
    void RecordField(std::string_view, Vela::SaveRecordKind, void* record,
                     void (*sync)(void*, Vela::Archive&)) override {
        sync(record, *this);
    }
    void ListField(std::string_view, const Vela::RecordListSlot& slot) override {
        // Resized first, because the elements have to exist before they can be filled.
        slot.resize(slot.list, listSize_);
        for (size_t i = 0; i < listSize_; ++i) {
            slot.syncElement(slot.list, i, *this);
        }
    }
    uint32_t n_;
    // Applies to nested lists too: with 2, a list inside a list gives four inner elements. Zero
    // leaves the lists empty.
    size_t listSize_;
};

/// A record whose every field holds an awkward value; lists have `listSize` elements.
template <Vela::SaveRecord R>
R RichRecord(uint32_t seed, size_t listSize = 2) {
    R record;
    RichFill fill(seed, listSize);
    record.Sync(fill);
    return record;
}

}  // namespace VelaTest
