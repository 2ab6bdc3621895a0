#pragma once
// Object identity and generation-checked weak handles.
//
// Every engine object (scene objects, components, data assets) takes a slot in one table when
// constructed. A `Ref<T>` stores the slot and the generation it saw; destroying the object bumps
// the generation, so every handle to it reads as none from then on, wherever it is kept.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class FieldVisitor;

/// Slot and generation of an object; index 0 is never used, so a default handle is none.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    /// A copy is a new object: it gets its own identity and the copied name.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    /// The object's name, as authored or given at run time.
    std::string name;

    ObjectHandle Handle() const { return handle_; }

    /// Declares the object's authored fields, once, for loading, checking, cloning and inspection.
    /// Derived types call their base's VisitFields first.
    virtual void VisitFields(FieldVisitor& visitor);

    /// Resolves a handle; nullptr when the object is gone. Inline: every `Ref::Get` is one.
    static Object* Resolve(ObjectHandle handle) {
        // Slot 0 is never given out and holds no object, so a default handle needs no test.
        if (handle.index >= slotCount_) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    struct SlotTable;
    static SlotTable& Table();
    static ObjectHandle Acquire(Object* object);

    // The table's storage as handles read it; Object.cpp owns it and keeps these current. Plain
    // values, so they are valid before any static constructor has run.
    static Slot* slots_;
    static uint32_t slotCount_;

    ObjectHandle handle_;
};

/// A weak, generation-checked handle. After the object is destroyed the handle reads as none:
/// `!ref`, `ref.Get() == nullptr`, `ref == nullptr`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) {
        if (object != nullptr) {
            handle_ = static_cast<const Object*>(object)->Handle();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : Ref(static_cast<const T*>(other.Get())) {}

    /// The object, or nullptr when there is none or it was destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Object::Resolve(handle_) != nullptr; }

    /// The same object as a `U`, or none when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { handle_ = {}; }
    ObjectHandle Handle() const { return handle_; }

    /// Two handles are equal when they name the same object, or both read as none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == nullptr
                   ? other.Get() == nullptr
                   : static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    ObjectHandle handle_;
};

}  // namespace Engine
