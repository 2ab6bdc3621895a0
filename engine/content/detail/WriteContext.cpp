/*
 * Decides which objects need an id when live objects are written out. Collect walks an object's
 * fields and notes the objects it owns and the targets it references; AssignReferencedOwned then
 * gives ids to the owned objects that something refers to. Collect must have run on every object
 * of the copy first, since a reference in a later object can point at something owned by an
 * earlier one.
 */
#include "engine/content/detail/WriteContext.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"

namespace Engine::detail {

// Notes owned objects and reference targets; writes nothing.
class ReferenceCollector final : public FieldVisitor {
public:
    explicit ReferenceCollector(WriteContext& context) : context_(context) {}

    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int32_t&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Vector4&) override {}
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, Rect&) override {}
    void Field(std::string_view, AnimationCurve&) override {}
    using FieldVisitor::Field;

protected:
    void EnumField(std::string_view, int32_t&) override {}
    // Notes the pointer without visiting the target, so references that form a cycle cannot make
    // the walk endless.
    void ReferenceField(std::string_view, const ReferenceSlot& slot) override {
        if (slot.current != nullptr) {
            context_.referenced_.insert(slot.current);
        }
    }
    void RecordField(std::string_view,
                     const std::function<void(FieldVisitor&)>& visitRecord) override {
        visitRecord(*this);
    }
    void ListField(std::string_view, const ListSlot& list) override {
        for (size_t i = 0; i < list.size; ++i) {
            list.visitElement(*this, i);
        }
    }
    void OptionalField(std::string_view, const OptionalSlot& slot) override {
        if (slot.has) {
            slot.visitValue(*this);
        }
    }
    void OwnedField(std::string_view, const OwnedSlot& slot) override {
        if (slot.current != nullptr) {
            // Noted before its own fields are visited, so an outer object comes ahead of the ones
            // nested in it, and ids follow visiting order.
            context_.owned_.push_back(slot.current);
            slot.current->VisitFields(*this);
        }
    }

private:
    WriteContext& context_;
};

// Safe to repeat for the same object. If nextId_ is 5, a new object gets 5 and the counter moves
// to 6; asking again returns 5 and uses up no number.
int64_t WriteContext::AssignId(const Object& object) {
    auto [it, added] = ids_.try_emplace(&object, nextId_);
    if (added) {
        ++nextId_;
    }
    return it->second;
}

// 0 means the object has no id.
int64_t WriteContext::IdOf(const Object* object) const {
    auto it = ids_.find(object);
    return it != ids_.end() ? it->second : 0;
}

void WriteContext::Collect(Object& object) {
    ReferenceCollector collector(*this);
    object.VisitFields(collector);
}

void WriteContext::AssignReferencedOwned() {
    for (const Object* owned : owned_) {
        if (referenced_.count(owned) != 0) {
            AssignId(*owned);
        }
    }
}

// Without a report to add to, the problem goes to the log so that it is not lost.
void WriteContext::Problem(const std::string& field, std::string message) {
    if (report != nullptr) {
        report->Add("(run-time copy)", "", field, std::move(message));
    } else {
        Log::Error("Writing field '" + field + "': " + message);
    }
}

}  // namespace Engine::detail
