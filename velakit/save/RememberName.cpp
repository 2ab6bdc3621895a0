/*
 * Saves the object's current name in a NameData record and, when ReadRecord accepts the text,
 * gives that name back to the same object.
 */
#include "velakit/save/RememberName.h"

#include "engine/scene/SceneObject.h"
#include "velakit/save/RememberData.h"

namespace Vela {

std::string RememberName::SaveData() {
    NameData record;
    record.newName = Owner().name;
    return WriteRecord(record);
}

bool RememberName::ReadData(const std::string& text, std::string& error) {
    return ReadRecord<NameData>(text, error,
                                [this](const NameData& record) { Owner().name = record.newName; });
}

}  // namespace Vela
