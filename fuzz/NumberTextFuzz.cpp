// Number text: every parser reads the same text, and whatever one accepts formats back to a text
// that reads as the same number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "FuzzSupport.h"
#include "engine/core/NumberText.h"

namespace {

namespace NumberText = Engine::NumberText;
using VelaFuzz::Require;

template <class T>
bool SameNumber(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    } else {
        return a == b;
    }
}

// Whatever `parse` accepts reads back the same from the text `format` gives it.
template <class T, class Format>
void RequireReadsBack(std::string_view text, bool (*parse)(std::string_view, T&), Format format,
                      std::string_view promise) {
    T number = 0;
    if (parse(text, number)) {
        T again = 0;
        Require(parse(format(number), again) && SameNumber(again, number), promise);
        if constexpr (std::is_same_v<T, double>) {
            // Any digit count, the clamped ones included.
            NumberText::FormatFloat(number, static_cast<int>(text.size() % 25) - 2);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto formatInt = [](int64_t n) { return NumberText::FormatInt(n); };
    RequireReadsBack<int64_t>(text, NumberText::TryParseInt, formatInt,
                              "an integer reads back from its own text");
    RequireReadsBack<int32_t>(text, NumberText::TryParseInt32, formatInt,
                              "an int32 reads back from its own text");
    RequireReadsBack<double>(
        text, NumberText::TryParseFloat, [](double n) { return NumberText::FormatFloat(n); },
        "a float reads back exactly from its shortest text");
    RequireReadsBack<float>(
        text, NumberText::TryParseFloat32, [](float n) { return NumberText::FormatFloat(n); },
        "a float32 reads back exactly from its shortest text");
    NumberText::ParseInt(text);
    NumberText::ParseFloat(text);
    NumberText::ParseFloat32(text);
    NumberText::ParseIntLenient(text);
    return 0;
}
