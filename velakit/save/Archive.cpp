/*
 * Records the first problem met while reading and range-checks stored enumerations.
 */
#include "velakit/save/Archive.h"

#include <utility>

namespace Vela {

void Archive::Fail(std::string message) {
    if (error_.empty()) {
        error_ = std::move(message);
    }
}

void Archive::FailField(std::string_view name, std::string_view problem) {
    if (Failed()) {
        return;
    }
    std::string where = Path();
    if (!name.empty()) {
        if (!where.empty()) {
            where += '.';
        }
        where += name;
    }
    Fail(where + " " + std::string(problem));
}

void Archive::EnumField(std::string_view name, int32_t& value, int32_t count) {
    // The number is read into a copy, so value changes only once it has passed: with a count of 3,
    // 0 to 2 are taken and 3 fails.
    int32_t raw = value;
    Field(name, raw);
    if (!loading_ || Failed()) {
        return;
    }
    if (raw < 0 || raw >= count) {
        FailField(name, "holds " + std::to_string(raw) + ", which names no value");
        return;
    }
    value = raw;
}

}  // namespace Vela
