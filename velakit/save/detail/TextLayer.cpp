#include "velakit/save/detail/TextLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Vela::detail {

void HideDelimiters(std::string& text, std::string_view pipeEscape, std::string_view starEscape) {
    // One plain walk over the text: find_first_of searches its character set once per
    // character, which dominated writing a large save.
    const auto isDelimiter = [](char c) { return c == '|' || c == '*'; };
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* run = std::find_if(begin, end, isDelimiter);
    if (run == end) {
        return;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    out.append(begin, run);
    while (run != end) {
        out += *run == '|' ? pipeEscape : starEscape;
        const char* next = std::find_if(run + 1, end, isDelimiter);
        out.append(run + 1, next);
        run = next;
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
