#include "engine/content/detail/JsonValues.h"

#include <cmath>
#include <limits>

namespace Engine::detail {

using nlohmann::json;

namespace {

constexpr size_t kMaxShown = 60;

// Appends `value` as compact JSON, stopping once `out` holds more than kMaxShown characters.
// Every level writes at least one character, so the walk goes at most kMaxShown levels down
// however deep the value is, and a long string or a big array is never written out whole.
void AppendShort(const json& value, std::string& out) {
    if (out.size() > kMaxShown) {
        return;
    }
    const auto appendString = [&out](const std::string& text) {
        // A cut through a multi-byte character is written as the replacement character.
        const size_t room = kMaxShown + 1 - out.size();
        out += json(text.substr(0, room)).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end() && out.size() <= kMaxShown; ++it) {
            if (it != value.begin()) {
                out += ',';
            }
            appendString(it.key());
            out += ':';
            AppendShort(it.value(), out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (auto it = value.begin(); it != value.end() && out.size() <= kMaxShown; ++it) {
            if (it != value.begin()) {
                out += ',';
            }
            AppendShort(*it, out);
        }
        out += ']';
    } else if (value.is_string()) {
        appendString(value.get_ref<const json::string_t&>());
    } else {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace

std::string ShortText(const json& value) {
    std::string text;
    AppendShort(value, text);
    if (text.size() > kMaxShown) {
        text.resize(kMaxShown);
        text += "...";
    }
    return text;
}

bool ReadInteger(const json& value, int64_t& out) {
    // Unsigned first: the signed accessor also answers for unsigned values, reinterpreting them.
    if (const auto* u = value.get_ptr<const json::number_unsigned_t*>()) {
        if (*u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return false;
        }
        out = static_cast<int64_t>(*u);
        return true;
    }
    if (const auto* i = value.get_ptr<const json::number_integer_t*>()) {
        out = *i;
        return true;
    }
    if (const auto* f = value.get_ptr<const json::number_float_t*>()) {
        // 2^63 itself does not fit, so the bound is exclusive.
        if (!std::isfinite(*f) || std::floor(*f) != *f || std::fabs(*f) >= 9.2233720368547758e18) {
            return false;
        }
        out = static_cast<int64_t>(*f);
        return true;
    }
    return false;
}

}  // namespace Engine::detail
