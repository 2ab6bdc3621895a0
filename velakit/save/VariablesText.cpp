/*
 * Turns a list of variables into "ID:value" text and puts such text back into variables. Saving
 * walks the list and formats each value by type; loading cuts the text at "|", splits each piece
 * at ":" and gives it to every variable with that ID. The text names no types, so a variable whose
 * type has changed reads the old value as its new type. Pieces are views into the caller's text,
 * which must stay alive for the call. Live globals, copies and save-file extraction share the one
 * restoring loop.
 */
#include "velakit/save/VariablesText.h"

#include "engine/content/Assets.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/SaveablePrefabs.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/RuntimeVariables.h"

namespace Vela {
namespace {

std::string VectorText(const Engine::Vector3& v) {
    return Engine::NumberText::FormatFloat(v.x) + "," + Engine::NumberText::FormatFloat(v.y) + "," +
           Engine::NumberText::FormatFloat(v.z);
}

// Reads "x,y,z" and gives a default vector unless there are exactly three parts: "1,2" leaves the
// loop with count 2, and "1,2,3,4" comes round a fourth time with count already 3.
Engine::Vector3 ParseVector(std::string_view text) {
    std::string_view parts[3];
    size_t count = 0;
    while (true) {
        const size_t comma = text.find(',');
        if (count == 3) {
            return {};
        }
        parts[count++] = text.substr(0, comma);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (count != 3) {
        return {};
    }
    return {Engine::NumberText::ParseFloat32(parts[0], 0),
            Engine::NumberText::ParseFloat32(parts[1], 0),
            Engine::NumberText::ParseFloat32(parts[2], 0)};
}

// The value part of a GameObject variable's piece; false when nothing can be written.
bool GameObjectText(const GVar& variable, VariableLocation location, std::string& text) {
    const Engine::Object* object = variable.GameObjectValue();
    if (object == nullptr) {
        // Nothing is assigned: with the ID and colon already written, variable 7 becomes "7::",
        // which splits into three parts on load.
        text = ":";
        return true;
    }
    // Globals are looked up by name on load and need no constant ID, so this test comes before the
    // one that demands it.
    if (location == VariableLocation::Global) {
        text = AdvGame::PrepareStringForSaving(variable.textVal);
        return true;
    }
    if (variable.SavePrefabReference()) {
        text = AdvGame::PrepareStringForSaving(object->name);
        return true;
    }
    const auto* sceneObject = dynamic_cast<const Engine::SceneObject*>(object);
    const ConstantID* constantID =
        sceneObject != nullptr ? sceneObject->GetComponent<ConstantID>() : nullptr;
    if (constantID == nullptr) {
        VelaDebug::LogWarning(std::string("Cannot save the value of ") +
                              VariableLocationName(location) + " GameObject variable " +
                              variable.label + ", because the assigned object, '" + object->name +
                              "', has no Constant ID value.");
        // The caller then writes no value, so the piece ends as "7:" and a load leaves the
        // variable alone.
        return false;
    }
    text = Engine::NumberText::FormatInt(constantID->constantID);
    return true;
}

// What a GameObject value is looked up in: the saveable templates (loaded once per restore), and
// the objects of the scene whose variables these are, before other scenes'.
struct ObjectSources {
    SaveablePrefabs templates;
    const Engine::Scene* scene = nullptr;
};

// Mirrors GameObjectText: the same location and SavePrefabReference tests choose between a
// template name and a constant ID, so the two must change together. A lookup that finds nothing
// leaves the variable's present object in place and only logs a warning.
void RestoreGameObject(GVar& variable, std::string_view value, bool saysNoObject,
                       VariableLocation location, ObjectSources& sources) {
    if (saysNoObject) {
        variable.SetGameObjectValue(nullptr);
        return;
    }
    // Two parts and no value: the object could not be recorded, so whatever the variable holds now
    // stays.
    if (value.empty()) {
        return;
    }
    if (location == VariableLocation::Global || variable.SavePrefabReference()) {
        const std::string name = AdvGame::PrepareStringForLoading(value);
        if (Engine::ObjectTemplate* found = sources.templates.WithName(name)) {
            variable.SetGameObjectValue(found);
        } else {
            VelaDebug::LogWarning("Could not find Resources prefab with ID " + name +
                                  "- cannot restore variable " + variable.label +
                                  " value.  Is it placed in a Resources folder?");
        }
        return;
    }
    int32_t id = 0;
    if (!Engine::NumberText::TryParseInt32(value, id) || id == 0) {
        return;
    }
    if (Engine::SceneObject* found =
            ConstantID::GetComponent<Engine::SceneObject>(id, sources.scene)) {
        variable.SetGameObjectValue(found);
    } else {
        VelaDebug::LogWarning("Could not find GameObject with ID " + std::string(value) +
                              " - cannot restore variable " + variable.label + " value");
    }
}

// The parts of one "|"-piece split at ":" (at most four are ever read).
struct Piece {
    std::string_view parts[4];
    size_t count = 0;

    // Splits "5:Hi:12" into "5", "Hi" and "12". Parts beyond the fourth are dropped, and text with
    // no colon, even empty text, still counts as one part.
    explicit Piece(std::string_view text) {
        while (count < 4) {
            const size_t colon = text.find(':');
            parts[count++] = text.substr(0, colon);
            if (colon == std::string_view::npos) {
                break;
            }
            text.remove_prefix(colon + 1);
        }
    }
};

void Restore(GVar& variable, const Piece& piece, VariableLocation location,
             ObjectSources& sources) {
    const std::string_view value = piece.parts[1];
    switch (variable.type) {
        case VariableType::String: {
            // A string piece without a third part, such as "5:Hi", gets line ID -1; "5:Hi:12" gets
            // 12.
            int32_t lineID = -1;
            if (piece.count > 2) {
                lineID = Engine::NumberText::ParseInt(piece.parts[2], 0);
            }
            variable.SetStringValue(AdvGame::PrepareStringForLoading(value), lineID);
            break;
        }
        case VariableType::Float:
            variable.SetFloatValue(Engine::NumberText::ParseFloat32(value, 0));
            break;
        case VariableType::Vector3:
            variable.SetVector3Value(ParseVector(AdvGame::PrepareStringForLoading(value)));
            break;
        case VariableType::GameObject:
            RestoreGameObject(variable, value, value.empty() && piece.count > 2, location, sources);
            break;
        case VariableType::Boolean:
        case VariableType::Integer:
        case VariableType::PopUp:
            variable.SetIntegerValue(Engine::NumberText::ParseInt(value, 0));
            break;
    }
}

}  // namespace

std::string VariablesText::CreateVariablesData(const std::vector<GVar>& vars, bool isOptionsData,
                                               VariableLocation location) {
    std::string text;
    for (const GVar& variable : vars) {
        if (location == VariableLocation::Global &&
            (variable.link == VarLink::OptionsData) != isOptionsData) {
            continue;
        }
        // Asks the text, not the loop position, so variables skipped above leave no empty piece at
        // the start or between others.
        if (!text.empty()) {
            text += '|';
        }
        text += Engine::NumberText::FormatInt(variable.id);
        text += ':';
        switch (variable.type) {
            case VariableType::Boolean:
            case VariableType::Integer:
            case VariableType::PopUp:
                text += Engine::NumberText::FormatInt(variable.val);
                break;
            case VariableType::String:
                // Free text is escaped because a raw ":" or "|" in it would be taken for a
                // separator on load.
                text += AdvGame::PrepareStringForSaving(variable.textVal);
                text += ':';
                text += Engine::NumberText::FormatInt(variable.textValLineID);
                break;
            case VariableType::Float:
                text += Engine::NumberText::FormatFloat(variable.floatVal);
                break;
            case VariableType::Vector3:
                text += AdvGame::PrepareStringForSaving(VectorText(variable.vector3Val));
                break;
            case VariableType::GameObject: {
                std::string value;
                if (GameObjectText(variable, location, value)) {
                    text += value;
                }
                break;
            }
        }
    }
    return text;
}

// Goes through the text piece by piece. A variable that no piece names keeps its value, so text
// saved before a variable existed still loads.
void VariablesText::UnloadVariablesData(std::string_view text, std::vector<GVar>& vars,
                                        bool fromOptions, VariableLocation location,
                                        const Engine::Scene* preferredScene) {
    if (text.empty()) {
        return;
    }
    ObjectSources sources;
    sources.scene = preferredScene;
    while (true) {
        const size_t bar = text.find('|');
        const Piece piece(text.substr(0, bar));
        // A piece without a colon, such as the empty one after a trailing "|", has no value to
        // give.
        if (piece.count >= 2) {
            const int32_t id = Engine::NumberText::ParseInt(piece.parts[0], 0);
            // There is no break after a match: all variables sharing the ID receive the value.
            for (GVar& variable : vars) {
                if (variable.id == id && (variable.link == VarLink::OptionsData) == fromOptions) {
                    Restore(variable, piece, location, sources);
                }
            }
        }
        // The last piece has to end the loop here: npos + 1 is 0, so remove_prefix would remove
        // nothing and the same piece would repeat forever.
        if (bar == std::string_view::npos) {
            break;
        }
        text.remove_prefix(bar + 1);
    }
}

// The list is copied first, and only the copies go to the restoring loop. No scene is passed, so
// lookups by constant ID start with none preferred.
std::optional<std::vector<GVar>> VariablesText::UnloadVariablesDataCopies(
    std::string_view text, const std::vector<GVar>* existingVars, bool fromOptions,
    VariableLocation location) {
    if (existingVars == nullptr) {
        return std::nullopt;
    }
    std::vector<GVar> copies = *existingVars;
    for (GVar& copy : copies) {
        copy.CreateRuntimeTranslations();
    }
    UnloadVariablesData(text, copies, fromOptions, location);
    return copies;
}

// No text and empty text differ: without a text nothing happens, while an empty one changes no
// variable but still uploads them all.
void VariablesText::AssignVariables(std::optional<std::string_view> text, bool fromOptions) {
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    if (!text || runtime == nullptr) {
        return;
    }
    // The speech log is cleared here once speech keeps one.
    UnloadVariablesData(*text, runtime->globalVars, fromOptions, VariableLocation::Global);
    GlobalVariables::UploadAll();
}

// The copies start from the live globals, so variables the file does not mention, and
// options-linked ones, carry their current values. saveID only appears in the warning, which also
// covers missing run-time variables.
std::optional<std::vector<GVar>> VariablesText::ExtractSaveFileVariables(
    std::string_view fileText, int32_t saveID, const iFileFormatHandler& handler) {
    ReadResult<SaveData> saveData = SaveFileText::ExtractMainData(fileText, handler);
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    if (!saveData || runtime == nullptr) {
        VelaDebug::LogWarning("Cannot extract variable data from save file ID = " +
                              Engine::NumberText::FormatInt(saveID));
        return std::nullopt;
    }
    return UnloadVariablesDataCopies(saveData->mainData.runtimeVariablesData, &runtime->globalVars,
                                     false, VariableLocation::Global);
}

}  // namespace Vela
