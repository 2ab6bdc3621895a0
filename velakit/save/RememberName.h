#pragma once
// Remembers the object's name.

#include <string>

#include "velakit/save/Remember.h"

namespace Vela {

class RememberName final : public Remember {
public:
    std::string SaveData() override;
    bool ReadData(const std::string& text, std::string& error) override;
};

}  // namespace Vela
