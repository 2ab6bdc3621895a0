#pragma once
// Remembers the parameter values of the object's action list.

#include <string>

#include "velakit/save/Remember.h"

namespace Vela {

class RememberActionListParameters final : public Remember {
public:
    std::string SaveData() override;
    bool ReadData(const std::string& text, std::string& error) override;
};

}  // namespace Vela
