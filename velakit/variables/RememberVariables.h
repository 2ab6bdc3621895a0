#pragma once
// Remembers the values of the object's component variables (its Variables component).

#include <string>

#include "velakit/save/Remember.h"

namespace Vela {

class RememberVariables final : public Remember {
public:
    std::string SaveData() override;
    bool ReadData(const std::string& text, std::string& error) override;
};

}  // namespace Vela
