/*
 * Holds the values in an ordered map that is filled only through Restore, which checks an entry
 * before storing it. The setters reach it through Put, which then passes the whole map to Persist;
 * a derived store loading its data calls Restore directly, so loading does not trigger a write.
 * The check functions return the problem as text, empty when there is none, and leave the logging
 * to Restore.
 */
#include "engine/storage/PreferenceStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace Engine {
namespace {

// A key as messages quote it: long ones are cut, so a hostile key cannot flood the log.
std::string Quoted(std::string_view key) {
    constexpr size_t kShown = 60;
    return "'" + std::string(key.substr(0, kShown)) + (key.size() > kShown ? "...'" : "'");
}

}  // namespace

std::string PreferenceStore::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "A preference needs a key.";
    }
    if (key.size() > kMaxKeyBytes) {
        return "The preference key " + Quoted(key) + " is longer than " +
               NumberText::FormatInt(static_cast<int64_t>(kMaxKeyBytes)) + " bytes.";
    }
    return {};
}

// The key is checked first, so its problem is the one reported when both are bad. The limit is
// inclusive: a text of exactly 4194304 bytes passes.
std::string PreferenceStore::CheckText(std::string_view key, std::string_view value) {
    if (std::string problem = CheckKey(key); !problem.empty()) {
        return problem;
    }
    if (value.size() > kMaxTextBytes) {
        return "The preference " + Quoted(key) + " is longer than " +
               NumberText::FormatInt(static_cast<int64_t>(kMaxTextBytes)) + " bytes.";
    }
    return {};
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const auto found = values_.find(key);
    // A value of the other type reads as missing; the text "5" is not converted to the number 5.
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(found->second);
}

std::optional<int32_t> PreferenceStore::GetInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<int32_t>(found->second)) {
        return std::nullopt;
    }
    return std::get<int32_t>(found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Returns copies, which stay valid when the store changes later. The order is by byte, so "Zoom"
// comes before "audio".
std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) {
        keys.push_back(entry.first);
    }
    return keys;
}

bool PreferenceStore::Restore(std::string_view key, Value value) {
    const std::string* text = std::get_if<std::string>(&value);
    std::string problem = text != nullptr ? CheckText(key, *text) : CheckKey(key);
    // The limit applies to new keys only: with 4096 keys stored, an existing one can still be
    // given a new value.
    if (problem.empty() && values_.size() >= kMaxKeys && !HasKey(key)) {
        problem = "The preference " + Quoted(key) + " is one more than the " +
                  NumberText::FormatInt(static_cast<int64_t>(kMaxKeys)) + " keys kept.";
    }
    if (!problem.empty()) {
        Log::Warning(problem);
        return false;
    }
    // Replaces the type along with the value, so a key that held a text can become a number.
    values_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

// False covers two cases: a refused value, which changed nothing, and an accepted one that is in
// memory but was not persisted.
bool PreferenceStore::Put(std::string_view key, Value value) {
    if (!Restore(key, std::move(value))) {
        return false;
    }
    // The new value stays in memory even when it cannot be kept: the running game goes on with
    // what the player chose, and the next change tries to keep it again.
    return Persist(values_);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, std::string(value));
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return Put(key, value);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // Removing a missing key counts as success and skips Persist, as nothing changed.
    if (found == values_.end()) {
        return true;
    }
    // Erased before persisting, so after a failed Persist the key is still gone from memory and
    // the next successful one leaves it out.
    values_.erase(found);
    return Persist(values_);
}

}  // namespace Engine
