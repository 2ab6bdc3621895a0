#pragma once
// A file format for save records: turns any record into text and back.
//
// A format is an archive over the records' one field declaration (`Sync`), so every format
// writes and reads the same fields in the same order. Reading never throws and never builds a
// type the text names: the caller says which record it expects, and anything else is refused
// with a message that names what was wrong and where.

#include <string>
#include <string_view>
#include <vector>

#include "velakit/save/ReadResult.h"
#include "velakit/save/RecordRef.h"
#include "velakit/save/SingleLevelData.h"

namespace Vela {

class iFileFormatHandler {
public:
    virtual ~iFileFormatHandler() = default;

    /// The method name put in front of prefixed texts: "Binary", "Json" or "XML".
    virtual std::string GetSaveMethod() const = 0;
    /// The save file extension: ".save", ".savj" or ".savx".
    virtual std::string GetSaveExtension() const = 0;

    template <SaveRecord R>
    std::string SerializeObject(const R& record) const {
        // Writing archives only read the fields that Sync hands them.
        return Write(RecordRef::Of(const_cast<R&>(record)));
    }
    template <SaveRecord R>
    ReadResult<R> DeserializeObject(std::string_view text) const {
        R record;
        std::string error = Read(text, RecordRef::Of(record));
        if (!error.empty()) {
            return ReadResult<R>::Fail(std::move(error));
        }
        return record;
    }

    /// Every stored scene as one text.
    virtual std::string SerializeAllRoomData(const std::vector<SingleLevelData>& levels) const;
    virtual ReadResult<std::vector<SingleLevelData>> DeserializeAllRoomData(
        std::string_view text) const;

    /// A remembered component's record (written without a method name).
    template <SaveRecord R>
    ReadResult<R> LoadScriptData(std::string_view text) const {
        return DeserializeObject<R>(text);
    }

    /// The record as text in this format.
    virtual std::string Write(const RecordRef& record) const = 0;
    /// Fills the record (fresh, as constructed) from the text; empty on success, else the
    /// message. On failure the record is half-filled and must be discarded.
    virtual std::string Read(std::string_view text, const RecordRef& record) const = 0;
};

}  // namespace Vela
