#pragma once
// The base of the components that remember an object's state across scene changes and saves.
//
// Each subclass fills one record (RememberData.h) and turns it into text; restoring reads the
// text back as that record, copies `savePrevented` from it and applies the rest only when it is
// clear, so a component whose saving was prevented when it was saved is not restored.
//
// Several remembered components on one object share its number, and level storage offers each of
// them every record with that number: a component takes only a record of its own kind, and a
// record that none of them takes is reported by whoever offered it.

#include <string>

#include "velakit/save/ConstantID.h"
#include "velakit/save/ReadResult.h"
#include "velakit/save/Serializer.h"

namespace Vela {

/// Whether a component with an on/off start state starts on or off.
enum class Vela_OnOff : int32_t { On = 0, Off = 1 };

class Remember : public ConstantID {
public:
    /// Set while the component's state must not be saved.
    bool savePrevented = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Restores `text` when it holds this component's record (an unreadable text leaves the
    /// component as it was).
    void LoadData(const std::string& text) final;
    /// As LoadData: true when the text held this component's record (applied, or left alone
    /// because its saving was prevented); false with `error` saying why not.
    virtual bool ReadData(const std::string& text, std::string& error) = 0;

protected:
    /// The record as text, with the fields every record starts with filled in.
    template <class R>
    std::string WriteRecord(R& record) const {
        record.objectID = constantID;
        record.savePrevented = savePrevented;
        return Serializer::SaveScriptData(record);
    }
    /// Reads the record and, unless it says saving was prevented, hands it to `apply`.
    template <class R, class Apply>
    bool ReadRecord(const std::string& text, std::string& error, Apply&& apply) {
        ReadResult<R> read = Serializer::LoadScriptData<R>(text);
        if (!read) {
            error = read.Error();
            return false;
        }
        savePrevented = read->savePrevented;
        if (!savePrevented) {
            apply(*read);
        }
        return true;
    }
};

}  // namespace Vela
