#pragma once
// A key-value store of the player's preferences: text and whole-number values under text keys.
// This base keeps them in memory only (a run without a data folder, and tests); a store that
// persists them overrides Persist, which runs after every change.
//
// Every key and value is checked on the way in, whoever sends it: an empty or overlong key, an
// overlong text, or one key too many is refused with a warning naming the key, and the store is
// left as it was.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class PreferenceStore {
public:
    /// Keys are at most this many bytes long.
    static constexpr size_t kMaxKeyBytes = 256;
    /// A text value is at most this many bytes long.
    static constexpr size_t kMaxTextBytes = 4u * 1024u * 1024u;
    /// The store holds at most this many keys.
    static constexpr size_t kMaxKeys = 4096;

    using Value = std::variant<std::string, int32_t>;

    PreferenceStore() = default;
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The text under the key; none when the key is missing or holds a number.
    std::optional<std::string> GetString(std::string_view key) const;
    /// The number under the key; none when the key is missing or holds a text.
    std::optional<int32_t> GetInt(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    /// False (with a warning naming the key) when the key or the value is refused, or when the
    /// change could not be kept; a refused change leaves the store as it was.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    /// Removes the key when it exists; false when the removal could not be kept.
    bool DeleteKey(std::string_view key);
    /// Every key, in order.
    std::vector<std::string> Keys() const;

    /// Why a key cannot be stored, or empty when it can.
    static std::string CheckKey(std::string_view key);
    /// Why a text value cannot be stored under the key, or empty when it can.
    static std::string CheckText(std::string_view key, std::string_view value);

protected:
    /// Called after each change with every value; false when they could not be kept.
    virtual bool Persist(const std::map<std::string, Value, std::less<>>& values) {
        (void)values;
        return true;
    }
    /// Puts values in without persisting them (a store reading its file); refused ones are
    /// reported as by the setters.
    bool Restore(std::string_view key, Value value);

private:
    bool Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Engine
