#include "engine/core/Object.h"

#include <cassert>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: it means none
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

ObjectHandle Acquire(Object* object) {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.object = object;
    ++table.live;
    return {index, slot.generation};
}

}  // namespace

Object::Object() : handle_(Acquire(this)) {}

Object::Object(const Object& other) : name(other.name), handle_(Acquire(this)) {}

Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(handle_.index);
    --table.live;
}

void Object::VisitFields(FieldVisitor&) {}

Object* Object::Resolve(ObjectHandle handle) {
    const ObjectTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace Engine
