/*
 * Keeps the slot table behind object identity. Constructing an object takes a freed slot or
 * appends one, and destroying it empties the slot, raises its generation and offers it for reuse.
 * Assignment copies the name alone, so an object keeps its handle for life.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace Engine {

Object::Slot* Object::slots_ = nullptr;
uint32_t Object::slotCount_ = 0;

struct Object::SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: it means none
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// Never destroyed: objects owned by other statics may be destroyed after any destructor of ours.
Object::SlotTable& Object::Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

ObjectHandle Object::Acquire(Object* object) {
    SlotTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
        // Growing the vector may move its storage, so the pointer and count that handles read must
        // be refreshed before the slot is used.
        slots_ = table.slots.data();
        slotCount_ = static_cast<uint32_t>(table.slots.size());
    }
    Slot& slot = slots_[index];
    slot.object = object;
    ++table.live;
    return {index, slot.generation};
}

Object::Object() : handle_(Acquire(this)) {}

Object::Object(const Object& other) : name(other.name), handle_(Acquire(this)) {}

Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}

Object::~Object() {
    SlotTable& table = Table();
    Slot& slot = slots_[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // If slot 1 was at generation 1, its next object gets {1, 2}, and an old {1, 1} handle no
    // longer matches.
    ++slot.generation;
    table.freeSlots.push_back(handle_.index);
    --table.live;
}

void Object::VisitFields(FieldVisitor&) {}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace Engine
