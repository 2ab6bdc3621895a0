#pragma once
// A remembered component whose record holds, for now, only the fields every record starts with:
// the subsystem it remembers fills the rest when it arrives. `Base` is Remember, or
// RememberOnOff for a component with a start state.

#include <string>

#include "velakit/save/Remember.h"
#include "velakit/save/RememberOnOff.h"

namespace Vela {

template <class R, class Base = Remember>
class RememberRecord : public Base {
public:
    std::string SaveData() override {
        R record;
        return this->WriteRecord(record);
    }
    bool ReadData(const std::string& text, std::string& error) override {
        return this->template ReadRecord<R>(text, error, [this](const R&) { Loaded(); });
    }

private:
    void Loaded() {
        if constexpr (std::is_base_of_v<RememberOnOff, Base>) {
            this->loadedData = true;
        }
    }
};

}  // namespace Vela
