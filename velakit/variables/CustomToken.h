#pragma once
// A "[token:ID]" text replacement set by game code.

#include <cstdint>
#include <string>

namespace Vela {

struct CustomToken {
    int32_t ID = 0;
    std::string replacementText;
};

}  // namespace Vela
