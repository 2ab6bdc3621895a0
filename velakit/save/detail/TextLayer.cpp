#include "velakit/save/detail/TextLayer.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Vela::detail {

void HideDelimiters(std::string& text, std::string_view pipeEscape, std::string_view starEscape) {
    const size_t first = text.find_first_of("|*");
    if (first == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    out.append(text, 0, first);
    for (size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            out += pipeEscape;
        } else if (c == '*') {
            out += starEscape;
        } else {
            out += c;
        }
    }
    text = std::move(out);
}

double ShortestAsDouble(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // Above the largest float the narrowing back is not defined, and such a text would not
    // read back as that float anyway.
    if (read.ec != std::errc() || std::fabs(shortest) > std::numeric_limits<float>::max() ||
        static_cast<float>(shortest) != value) {
        return value;
    }
    return shortest;
}

bool ParseNonFinite(std::string_view text, double& value) {
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (text == "Infinity") {
        value = std::numeric_limits<double>::infinity();
    } else if (text == "-Infinity") {
        value = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}

}  // namespace Vela::detail
