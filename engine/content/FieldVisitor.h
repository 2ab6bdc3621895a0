#pragma once
// The one declaration of a type's authored fields.
//
// A type lists its fields once in `VisitFields(FieldVisitor&)`, in their documented order:
//
//     void ActionPause::VisitFields(Engine::FieldVisitor& v) {
//         Action::VisitFields(v);
//         v.Field("timeToPause", timeToPause);
//     }
//
// Pass the members themselves, never temporaries: a reader may keep a field's address until the
// whole document is built, to fill in references to objects that come later in the file.
//
// The content loader, the content check, cloning and any inspector are visitors over that one
// declaration. A visitor may read the field, write it, or both. Enumerations are stored as their
// fixed integers; lists, optional values, nested records, references and owned polymorphic
// objects are handed to the visitor through the type-erased slots below.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// A plain record (not an Object) that declares its own fields.
template <class T>
concept FieldRecord = !std::is_base_of_v<Object, T> && requires(T & t, FieldVisitor& v) {
    t.VisitFields(v);
};

/// A weak reference field (`Ref<T>`), to a scene object, a component or a data asset.
struct ReferenceSlot {
    std::type_index type;                  ///< the T of Ref<T>
    std::function<bool(Object*)> accepts;  ///< whether an object is a T
    Object* current = nullptr;             ///< the referenced object now, or nullptr
    std::function<void(Object*)> assign;   ///< stores a new target (nullptr clears)
};

/// A list field (`std::vector<T>`).
struct ListSlot {
    size_t size = 0;
    std::function<void(size_t)> resize;
    /// Visits element `index` as an unnamed field of the visitor.
    std::function<void(FieldVisitor&, size_t index)> visitElement;
};

/// An optional field (`std::optional<T>`): a file may leave it out, and a reader can tell.
struct OptionalSlot {
    bool has = false;
    std::function<void()> reset;
    std::function<void()> emplace;
    /// Visits the value (there must be one) as an unnamed field of the visitor.
    std::function<void(FieldVisitor&)> visitValue;
};

/// An owned polymorphic object (`std::shared_ptr<T>` or `std::unique_ptr<T>`, T an Object):
/// authored with the name of its concrete type.
struct OwnedSlot {
    std::type_index type;  ///< the declared T
    Object* current = nullptr;
    std::function<bool(Object*)> accepts;
    std::function<void(std::unique_ptr<Object>)> assign;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // An empty name means "the value itself": list elements are visited that way.
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int32_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Rect& value) = 0;
    virtual void Field(std::string_view name, AnimationCurve& value) = 0;

    /// Enumerations, stored as their fixed integer values.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int32_t raw = static_cast<int32_t>(value);
        EnumField(name, raw);
        value = static_cast<E>(raw);
    }

    /// Weak references.
    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        ReferenceField(name, ReferenceSlot{
                                 typeid(T),
                                 [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
                                 ref.Get(),
                                 [&ref](Object* o) { ref = Ref<T>(dynamic_cast<T*>(o)); },
                             });
    }

    /// Nested plain records.
    template <FieldRecord R>
    void Field(std::string_view name, R& record) {
        RecordField(name, [&record](FieldVisitor& v) { record.VisitFields(v); });
    }

    /// Lists of any field type.
    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        static_assert(!std::is_same_v<T, bool>, "use std::vector<char> or a record for flags");
        ListField(name, ListSlot{
                            list.size(),
                            [&list](size_t n) { list.resize(n); },
                            [&list](FieldVisitor& v, size_t i) { v.Field("", list[i]); },
                        });
    }

    /// Optional values of any field type.
    template <class T>
    void Field(std::string_view name, std::optional<T>& value) {
        OptionalField(name, OptionalSlot{
                                value.has_value(),
                                [&value] { value.reset(); },
                                [&value] { value.emplace(); },
                                [&value](FieldVisitor& v) { v.Field("", *value); },
                            });
    }

    /// Owned polymorphic objects, shared.
    template <class T>
    requires std::is_base_of_v<Object, T>
    void Field(std::string_view name, std::shared_ptr<T>& owned) {
        OwnedField(name, MakeOwnedSlot<T>(owned));
    }

    /// Owned polymorphic objects, sole owner.
    template <class T>
    requires std::is_base_of_v<Object, T>
    void Field(std::string_view name, std::unique_ptr<T>& owned) {
        OwnedField(name, MakeOwnedSlot<T>(owned));
    }

protected:
    /// The slot of an owning pointer (`std::shared_ptr<T>` or `std::unique_ptr<T>`).
    template <class T, class Pointer>
    static OwnedSlot MakeOwnedSlot(Pointer& owned) {
        return OwnedSlot{
            typeid(T),
            owned.get(),
            [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
            [&owned](std::unique_ptr<Object> o) {
                owned.reset(dynamic_cast<T*>(o.get()));
                if (owned) {
                    o.release();
                }
            },
        };
    }

    virtual void EnumField(std::string_view name, int32_t& value) { Field(name, value); }
    virtual void ReferenceField(std::string_view name, const ReferenceSlot& slot) = 0;
    virtual void RecordField(std::string_view name,
                             const std::function<void(FieldVisitor&)>& visitRecord) = 0;
    virtual void ListField(std::string_view name, const ListSlot& list) = 0;
    virtual void OptionalField(std::string_view name, const OptionalSlot& slot) = 0;
    virtual void OwnedField(std::string_view name, const OwnedSlot& slot) = 0;
};

}  // namespace Engine
