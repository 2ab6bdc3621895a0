/*
 * Saves a hotspot's on state, its buttons' enabled flags and its name as one text record, and puts
 * them back on load. Both directions walk the list from ButtonsOf, so a flag finds its button by
 * position alone; another order there would hand the flags of existing records to the wrong
 * buttons. Without a Hotspot on the object, saving writes a default record and loading applies
 * nothing.
 */
#include "velakit/interaction/RememberHotspot.h"

#include "engine/scene/SceneObject.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/save/ArrayText.h"
#include "velakit/save/RememberData.h"

namespace Vela {

// The pointers lead into the hotspot's own vectors, so they hold only until a button is added or
// removed.
std::vector<Button*> RememberHotspot::ButtonsOf(Hotspot& hotspot) {
    std::vector<Button*> buttons;
    for (Button& button : hotspot.useButtons) {
        buttons.push_back(&button);
    }
    buttons.push_back(&hotspot.lookButton);
    for (Button& button : hotspot.invButtons) {
        buttons.push_back(&button);
    }
    buttons.push_back(&hotspot.unhandledUseButton);
    buttons.push_back(&hotspot.unhandledInvButton);
    return buttons;
}

std::string RememberHotspot::SaveData() {
    HotspotData record;
    if (Hotspot* hotspot = GetComponent<Hotspot>()) {
        record.isOn = hotspot->IsOn();
        std::vector<bool> enabled;
        for (const Button* button : ButtonsOf(*hotspot)) {
            enabled.push_back(!button->isDisabled);
        }
        record.buttonStates = ArrayText::ArrayToString(enabled);
        record.displayLineID = hotspot->lineID;
        record.hotspotName = hotspot->hotspotName;
    }
    return WriteRecord(record);
}

bool RememberHotspot::ReadData(const std::string& text, std::string& error) {
    bool readable = true;
    const bool read = ReadRecord<HotspotData>(text, error, [&](const HotspotData& record) {
        const ReadResult<std::vector<bool>> states =
            ArrayText::StringToBoolArray(record.buttonStates);
        // An empty text passes as a record without button states; unreadable text stops the load
        // before the hotspot is touched.
        if (!states && !record.buttonStates.empty()) {
            error = states.Error();
            readable = false;
            return;
        }
        Hotspot* hotspot = GetComponent<Hotspot>();
        if (hotspot == nullptr) {
            return;
        }
        ApplyStartState(record.isOn);
        if (states) {
            // A hotspot that has gained or lost buttons since keeps the ones the record has no
            // state for as they are.
            const std::vector<Button*> buttons = ButtonsOf(*hotspot);
            for (size_t i = 0; i < buttons.size() && i < states->size(); ++i) {
                // The record holds enabled flags, so isDisabled being equal to the saved flag
                // means the two disagree. Saved true with isDisabled true enables the button
                // again.
                if (buttons[i]->isDisabled == (*states)[i]) {
                    hotspot->SetButtonState(*buttons[i], (*states)[i]);
                }
            }
        }
        hotspot->SetName(record.hotspotName, record.displayLineID);
        loadedData = true;
    });
    // The callback returns nothing, so it reports its own failure through readable.
    return read && readable;
}

void RememberHotspot::ApplyStartState(bool isOn) {
    if (Hotspot* hotspot = GetComponent<Hotspot>()) {
        if (isOn) {
            hotspot->TurnOn();
        } else {
            hotspot->TurnOff();
        }
    }
}

}  // namespace Vela
