#pragma once
// Turns save records into prefixed text and back through the file formats, and the small texts
// that records hold: a character's path, an object's constant ID.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "velakit/options/OptionsData.h"
#include "velakit/save/ReadResult.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/iFileFormatHandler.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Vela {

class Paths;

class Serializer {
public:
    /// The record as text in `handler`'s format (the active one when none is given); with
    /// `addMethodName`, a non-empty text starts with that same handler's method name.
    template <SaveRecord R>
    static std::string SerializeObject(const R& record, bool addMethodName,
                                       const iFileFormatHandler* handler = nullptr) {
        const auto active = SaveSystem::FileFormatHandler();
        const iFileFormatHandler& format = handler != nullptr ? *handler : *active;
        std::string text = format.SerializeObject(record);
        return addMethodName && !text.empty() ? format.GetSaveMethod() + text : text;
    }

    /// Empty text gives none. XML text (with or without its method name) is read as XML
    /// whatever the handler; other text by `handler`, or the active one, without its method
    /// name.
    template <SaveRecord R>
    static ReadResult<R> DeserializeObject(std::string_view text,
                                           const iFileFormatHandler* handler = nullptr) {
        if (text.empty()) {
            return ReadResult<R>::Fail(std::string("There is no ") +
                                       std::string(SaveRecordKindName(R::kKind)) + " text to read");
        }
        const auto active = SaveSystem::FileFormatHandler();
        const iFileFormatHandler& format =
            ChooseReader(text, handler != nullptr ? *handler : *active);
        return format.DeserializeObject<R>(text);
    }

    /// A remembered component's record, in the active format without a method name.
    template <SaveRecord R>
    static std::string SaveScriptData(const R& record) {
        return SerializeObject(record, false);
    }
    /// Reads what SaveScriptData wrote (a method name in front is allowed).
    template <SaveRecord R>
    static ReadResult<R> LoadScriptData(std::string_view text) {
        const auto active = SaveSystem::FileFormatHandler();
        return active->LoadScriptData<R>(WithoutMethodName(text, *active));
    }

    /// A profile's options as stored: in the options format, after that format's own method
    /// name (which may differ from the save format's).
    static std::string SerializeOptionsData(const OptionsData& options);
    /// Reads what SerializeOptionsData wrote. Text in another format gives a default record,
    /// which the caller stores anew.
    static ReadResult<OptionsData> DeserializeOptionsData(std::string_view text);

    /// The object's constant ID, or 0 when it has none (with `reportMissing`, saying so).
    static int32_t GetConstantID(const Engine::SceneObject* object, bool reportMissing = true);
    static int32_t GetConstantID(const Engine::Transform* transform);

    /// The path's nodes as "x:y:z" joined by "|".
    static std::string CreatePathData(const Paths& path);
    /// Resets the path and gives it the nodes of the text; none when either is absent.
    static Paths* RestorePathData(Paths* path, std::optional<std::string_view> text);

    /// Whether the text is an XML document, possibly after the "XML" method name. Only its
    /// start counts: a record in another format may well hold "<?xml" in its texts.
    static bool IsXmlText(std::string_view text);
    /// The text without the handler's method name in front, when it has it.
    static std::string_view WithoutMethodName(std::string_view text,
                                              const iFileFormatHandler& handler);

private:
    /// The format that reads the text, and the text without that format's method name.
    static const iFileFormatHandler& ChooseReader(std::string_view& text,
                                                  const iFileFormatHandler& preferred);
};

}  // namespace Vela
