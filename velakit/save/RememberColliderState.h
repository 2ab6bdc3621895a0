#pragma once
// What RememberCollider and RememberTrigger share: whether the object's collider is enabled, in a
// record with one `isOn` field (ColliderData or TriggerData).

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "velakit/save/RememberOnOff.h"

namespace Vela {

template <class R>
class RememberColliderState : public RememberOnOff {
public:
    std::string SaveData() override {
        R record;
        if (const Engine::Collider* collider = GetComponent<Engine::Collider>()) {
            record.isOn = collider->Enabled();
        }
        return WriteRecord(record);
    }
    bool ReadData(const std::string& text, std::string& error) override {
        return ReadRecord<R>(text, error, [this](const R& record) {
            SetCollider(record.isOn);
            loadedData = true;
        });
    }

protected:
    void ApplyStartState(bool isOn) override { SetCollider(isOn); }

private:
    void SetCollider(bool isOn) {
        if (Engine::Collider* collider = GetComponent<Engine::Collider>()) {
            collider->SetEnabled(isOn);
        }
    }
};

}  // namespace Vela
