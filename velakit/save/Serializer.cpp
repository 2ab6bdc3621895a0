/*
 * Picks the format that reads a saved text, and converts constant IDs and paths to and from the
 * values that records hold. Method names at the front of a text tell the formats apart and are cut
 * off before a handler parses the rest. Saves are recognised as XML by their content, while
 * options go by the method name alone. Path texts are built and split here without a format
 * handler.
 */
#include "velakit/save/Serializer.h"

#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "velakit/characters/Paths.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/FileFormatHandler_Xml.h"

namespace Vela {
namespace {

constexpr std::string_view kXmlStart = "<?xml";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

const FileFormatHandler_Xml& XmlFormat() {
    static const FileFormatHandler_Xml xml;
    return xml;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

// The method name is cut before the UTF-8 mark, so both may stand in front of "<?xml", in that
// order. The view is a copy, so the caller's text keeps its prefixes.
bool Serializer::IsXmlText(std::string_view text) {
    const std::string_view method = "XML";
    if (StartsWith(text, method)) {
        text.remove_prefix(method.size());
    }
    if (StartsWith(text, kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    }
    return StartsWith(text, kXmlStart);
}

std::string_view Serializer::WithoutMethodName(std::string_view text,
                                               const iFileFormatHandler& handler) {
    const std::string method = handler.GetSaveMethod();
    if (StartsWith(text, method)) {
        text.remove_prefix(method.size());
    }
    return text;
}

// The choice comes first, because the name to cut is that of the chosen format and not of the
// preferred one. The caller's view is moved past that name, ready for parsing.
const iFileFormatHandler& Serializer::ChooseReader(std::string_view& text,
                                                   const iFileFormatHandler& preferred) {
    const iFileFormatHandler& format = IsXmlText(text) ? XmlFormat() : preferred;
    text = WithoutMethodName(text, format);
    return format;
}

std::string Serializer::SerializeOptionsData(const OptionsData& options) {
    return SerializeObject(options, true, SaveSystem::OptionsFileFormatHandler().get());
}

ReadResult<OptionsData> Serializer::DeserializeOptionsData(std::string_view text) {
    const auto options = SaveSystem::OptionsFileFormatHandler();
    const std::string own = options->GetSaveMethod();
    // The handler's own name is tested before the list below, since it may be one of those names.
    if (StartsWith(text, own)) {
        return options->DeserializeObject<OptionsData>(text.substr(own.size()));
    }
    for (const std::string_view other : {"XML", "Json", "Binary"}) {
        if (StartsWith(text, other)) {
            return OptionsData();
        }
    }
    // Text with no known method name in front is taken to be in the current options format.
    return options->DeserializeObject<OptionsData>(text);
}

int32_t Serializer::GetConstantID(const Engine::SceneObject* object, bool reportMissing) {
    if (object == nullptr) {
        return 0;
    }
    const ConstantID* constantID = object->GetComponent<ConstantID>();
    // A component whose ID is 0 counts as having none, but gets its own warning below.
    if (constantID != nullptr && constantID->constantID != 0) {
        return constantID->constantID;
    }
    if (reportMissing) {
        auto* context = const_cast<Engine::SceneObject*>(object);
        if (constantID != nullptr) {
            VelaDebug::LogWarning("GameObject " + object->name +
                                      " was not saved because it does not have a Constant ID "
                                      "number.",
                                  context);
        } else {
            VelaDebug::LogWarning("GameObject " + object->name +
                                      " was not saved because it does not have a 'Constant ID' "
                                      "script - please exit Play mode and attach one to it.",
                                  context);
        }
    }
    return 0;
}

int32_t Serializer::GetConstantID(const Engine::Transform* transform) {
    return transform != nullptr ? GetConstantID(&transform->Owner(), true) : 0;
}

// Two nodes give "x:y:z|x:y:z", with no bar at the end. A path without nodes gives an empty text,
// which RestorePathData turns back into a path without nodes.
std::string Serializer::CreatePathData(const Paths& path) {
    std::string text;
    for (size_t i = 0; i < path.nodes.size(); ++i) {
        if (i > 0) {
            text += '|';
        }
        const Engine::Vector3& node = path.nodes[i];
        text += Engine::NumberText::FormatFloat(node.x);
        text += ':';
        text += Engine::NumberText::FormatFloat(node.y);
        text += ':';
        text += Engine::NumberText::FormatFloat(node.z);
    }
    return text;
}

Paths* Serializer::RestorePathData(Paths* path, std::optional<std::string_view> text) {
    if (path == nullptr || !text) {
        return nullptr;
    }
    // The reset comes before parsing, so an empty text still clears the nodes and leaves a
    // forward-only path without pauses.
    path->nodePause = 0;
    path->affectY = true;
    path->pathType = PathType::ForwardOnly;
    path->nodes.clear();
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        std::string_view piece = rest.substr(0, bar);
        std::string_view parts[3];
        size_t count = 0;
        // Takes at most three parts: "1:2:3:4" yields 1, 2 and 3, and the rest is dropped.
        while (count < 3) {
            const size_t colon = piece.find(':');
            parts[count++] = piece.substr(0, colon);
            if (colon == std::string_view::npos) {
                break;
            }
            piece.remove_prefix(colon + 1);
        }
        // A piece with fewer than three parts ends the reading but keeps the nodes before it:
        // "1:2:3|4:5|7:8:9" restores one node.
        if (count < 3) {
            return path;
        }
        path->nodes.push_back({Engine::NumberText::ParseFloat32(parts[0], 0),
                               Engine::NumberText::ParseFloat32(parts[1], 0),
                               Engine::NumberText::ParseFloat32(parts[2], 0)});
        if (bar == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(bar + 1);
    }
    return path;
}

}  // namespace Vela
