#include "engine/content/detail/JsonValues.h"

#include <cmath>
#include <limits>

namespace Engine::detail {

using nlohmann::json;

std::string ShortText(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr size_t kMaxShown = 60;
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
