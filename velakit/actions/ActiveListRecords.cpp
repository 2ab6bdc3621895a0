/*
 * Keeps list records in the order they were added and answers questions about them without
 * searching them all. A record can be reached by its slot in `records_`, through chains that hang
 * on its list and its asset, and through sets of, for example, blocking or queued records. The
 * record stores its own slot, links and set places, so Add, Remove, Refile and Changed must keep
 * both sides in step. Removal leaves a hole, closed only while no walk is under way. Sets can go
 * stale, so searches test their members again.
 */
#include "velakit/actions/ActiveListRecords.h"

#include <algorithm>
#include <cassert>

#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActiveList.h"

namespace Vela {
namespace {

// The cast is unchecked, so the handle must be one that was taken from an ActionList, as File does
// for `ofList`.
ActionList* ListOf(Engine::ObjectHandle handle) {
    return static_cast<ActionList*>(Engine::Object::Resolve(handle));
}
ActionListAsset* AssetOf(Engine::ObjectHandle handle) {
    return static_cast<ActionListAsset*>(Engine::Object::Resolve(handle));
}

// What each set holds, read from the record as it is now.
const ActionList* RunningList(const ActiveList& record) {
    return record.isRunning ? record.actionList.Get() : nullptr;
}
bool Blocking(const ActiveList& record) {
    const ActionList* list = RunningList(record);
    return list != nullptr && list->actionListType == ActionListType::PauseGameplay;
}
bool Unfreezing(const ActiveList& record) {
    return RunningList(record) != nullptr && record.CanUnfreezePauseMenus();
}
bool QueuedRunning(const ActiveList& record) {
    return record.inSkipQueue && RunningList(record) != nullptr;
}

}  // namespace

// One count for all registries together: Place raises and lowers it as records enter and leave any
// kBlocking set.
size_t ActiveListRecords::mayBlock_ = 0;

ActiveListRecords::~ActiveListRecords() {
    // Records held elsewhere outlive the registry, in none.
    for (const std::shared_ptr<ActiveList>& record : records_) {
        if (record) {
            Detach(*record);
            Unfile(*record);
            // From here on, Changed and SetList on a surviving record touch only the record, not a
            // registry that has gone.
            record->links_.registry = nullptr;
        }
    }
}

// The list ------------------------------------------------------------------------------------

const std::vector<std::shared_ptr<ActiveList>>& ActiveListRecords::View() const {
    if (holes_ == 0) {
        return records_;
    }
    // Closing holes moves records to other slots, which is allowed only when nobody is walking by
    // index. The copy made otherwise lives in `view_` and is overwritten by the next such call.
    if (walking_ == 0) {
        Compact();
        return records_;
    }
    // Holes stay while a walk is under way; callers from inside it get a copy without them.
    view_.clear();
    for (const std::shared_ptr<ActiveList>& record : records_) {
        if (record) {
            view_.push_back(record);
        }
    }
    return view_;
}

void ActiveListRecords::Add(std::shared_ptr<ActiveList> record) {
    if (!record) {
        return;
    }
    // A record belongs to one registry at a time. Adding one that is already here removes it
    // first, so it moves to the end.
    if (ActiveListRecords* other = record->links_.registry) {
        other->Remove(*record);
    }
    ActiveList& added = *record;
    added.links_.registry = this;
    // Read after the removal above, which may have compacted this very vector and changed its
    // size.
    added.links_.slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::move(record));
    ++live_;
    File(added);
    Changed(added);
}

void ActiveListRecords::Remove(ActiveList& record) {
    if (record.links_.registry != this) {
        return;
    }
    Detach(record);
    Unfile(record);
    const uint32_t slot = record.links_.slot;
    // The slot keeps an empty pointer, so the slots of the other records stay true.
    record.links_.registry = nullptr;
    // Last: letting go of the record may destroy it.
    const std::shared_ptr<ActiveList> removed = std::move(records_[slot]);
    --live_;
    ++holes_;
    // Waiting until holes outnumber live records spreads the cost of compacting: with 20 live
    // records it happens at the 21st hole, and with 5 at the 17th.
    if (walking_ == 0 && holes_ > 16 && holes_ > live_) {
        Compact();
    }
}

void ActiveListRecords::Clear() {
    // Counting as a walk keeps Remove from compacting, which would shift records under `i`.
    ++walking_;
    for (size_t i = records_.size(); i-- > 0;) {
        if (records_[i]) {
            Remove(*records_[i]);
        }
    }
    EndWalk();
}

void ActiveListRecords::EndWalk() {
    // Walks can nest; only the end of the outermost one closes the holes.
    if (--walking_ == 0 && holes_ > 0) {
        Compact();
    }
}

// Moves the live records down without changing their order and gives each its new slot: A, hole,
// B, C becomes A, B, C in slots 0, 1 and 2.
void ActiveListRecords::Compact() const {
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i]) {
            records_[i]->links_.slot = static_cast<uint32_t>(kept);
            if (kept != i) {
                records_[kept] = std::move(records_[i]);
            }
            ++kept;
        }
    }
    records_.resize(kept);
    holes_ = 0;
}

// Per list and per asset ----------------------------------------------------------------------

void ActiveListRecords::Join(Chain& chain, ActiveList& record, ChainPlace place,
                             Engine::ObjectHandle owner) {
    // Appends at the tail. The record must not be in a chain of this kind already, since its old
    // neighbours would keep pointing at it; Refile therefore calls Unfile first. The owner's
    // handle is kept so that the chain's head can be found after the record's list has changed.
    ActiveList::Links::Chained& mine = record.links_.*place;
    mine.owner = owner;
    ActiveList** last = &chain.first;
    while (*last != nullptr) {
        mine.previous = *last;
        last = &((*last)->links_.*place).next;
    }
    *last = &record;
}

void ActiveListRecords::Leave(Chain* chain, ActiveList& record, ChainPlace place) {
    ActiveList::Links::Chained& mine = record.links_.*place;
    // Only the first record of a chain is known to the head. When the owner has gone there is no
    // head to mend, but the neighbours are still joined to each other.
    if (mine.previous != nullptr) {
        (mine.previous->links_.*place).next = mine.next;
    } else if (chain != nullptr) {
        chain->first = mine.next;
    }
    if (mine.next != nullptr) {
        (mine.next->links_.*place).previous = mine.previous;
    }
    mine = {};
}

void ActiveListRecords::File(ActiveList& record) {
    if (ActionList* list = record.actionList.Get()) {
        Join(list->recordChain_, record, kOfList, list->Handle());
    }
    if (ActionListAsset* asset = record.actionListAsset.Get()) {
        Join(asset->recordChain_, record, kOfAsset, asset->Handle());
    }
}

void ActiveListRecords::Unfile(ActiveList& record) {
    // The head is kept by the list or the asset, which may be gone by now.
    ActionList* list = ListOf(record.links_.ofList.owner);
    Leave(list != nullptr ? &list->recordChain_ : nullptr, record, kOfList);
    ActionListAsset* asset = AssetOf(record.links_.ofAsset.owner);
    Leave(asset != nullptr ? &asset->recordChain_ : nullptr, record, kOfAsset);
}

void ActiveListRecords::Refile(ActiveList& record) {
    // Unfile goes by the stored owner and File by the record's present list and asset, so this
    // order works after either has been replaced. The sets are checked last because they depend on
    // the list too.
    Unfile(record);
    File(record);
    Changed(record);
}

// A chain can hold records of several registries, so those of others are passed over. The next
// link is read after the visit, so `visit` must not remove or refile the record.
template <class Fn>
void ActiveListRecords::ForEachHere(const Chain& chain, ChainPlace place, Fn&& visit) const {
    for (ActiveList* r = chain.first; r != nullptr; r = (r->links_.*place).next) {
        if (r->links_.registry == this) {
            visit(*r);
        }
    }
}

ActiveList* ActiveListRecords::FirstHere(const Chain& chain, ChainPlace place) const {
    // Usually the one record; a list restored from a save beside a running one has two.
    ActiveList* first = nullptr;
    ForEachHere(chain, place, [&first](ActiveList& r) {
        // Chain order is filing order, not slot order: refiling the record in slot 0 puts it
        // behind the one in slot 3, yet slot 0 must still win.
        if (first == nullptr || r.links_.slot < first->links_.slot) {
            first = &r;
        }
    });
    return first;
}

ActiveList* ActiveListRecords::FirstFor(const ActionList* list) const {
    return list != nullptr ? FirstHere(list->recordChain_, kOfList) : nullptr;
}

ActiveList* ActiveListRecords::FirstFor(const ActionListAsset* asset) const {
    return asset != nullptr ? FirstHere(asset->recordChain_, kOfAsset) : nullptr;
}

std::vector<std::shared_ptr<ActiveList>> ActiveListRecords::RecordsFor(
    const ActionListAsset* asset) const {
    std::vector<std::shared_ptr<ActiveList>> found;
    if (asset != nullptr) {
        ForEachHere(asset->recordChain_, kOfAsset,
                    [&](ActiveList& r) { found.push_back(records_[r.links_.slot]); });
        // Sorted for the same reason: the chain does not follow the registry's order.
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a->links_.slot < b->links_.slot; });
    }
    return found;
}

bool ActiveListRecords::Before(const ActiveList& a, const ActiveList& b) const {
    // Slots compare correctly because compacting keeps their order; both records must be in this
    // registry.
    return a.links_.slot < b.links_.slot;
}

bool ActiveListRecords::AnyRunningFor(const ActionList* list) const {
    bool running = false;
    if (list != nullptr) {
        ForEachHere(list->recordChain_, kOfList,
                    [&running](const ActiveList& r) { running = running || r.IsRunning(); });
    }
    return running;
}

int32_t ActiveListRecords::RunningCountFor(const ActionListAsset* asset) const {
    int32_t count = 0;
    if (asset != nullptr) {
        ForEachHere(asset->recordChain_, kOfAsset,
                    [&count](const ActiveList& r) { count += r.IsRunning() ? 1 : 0; });
    }
    return count;
}

void ActiveListRecords::ListGone(const ActionList& list) {
    // A running record stops being necessary when its list goes, without any call to Changed. Each
    // one is therefore marked in its own registry, whichever that is, to be looked at again.
    for (ActiveList* r = list.recordChain_.first; r != nullptr; r = r->links_.ofList.next) {
        if (r->links_.registry != nullptr) {
            r->links_.registry->Place(*r, kMaybeUnneeded, true);
        }
    }
}

// The sets ------------------------------------------------------------------------------------

void ActiveListRecords::Place(ActiveList& record, Set set, bool member) const {
    int32_t& slot = record.links_.setSlots[set];
    std::vector<ActiveList*>& members = sets_[set];
    // Nothing to do when membership is already right, which also keeps `mayBlock_` from counting a
    // record twice.
    if (member == (slot >= 0)) {
        return;
    }
    if (set == kBlocking) {
        mayBlock_ = member ? mayBlock_ + 1 : mayBlock_ - 1;
    }
    if (member) {
        slot = static_cast<int32_t>(members.size());
        members.push_back(&record);
        return;
    }
    // The last member fills the gap, so removal takes constant time but does not keep order:
    // taking A from A, B, C leaves C, B. When the record is itself the last member, `moved` is
    // that record, so its slot must be set to -1 after everything else.
    ActiveList* moved = members.back();
    members[static_cast<size_t>(slot)] = moved;
    moved->links_.setSlots[set] = slot;
    members.pop_back();
    slot = -1;
}

void ActiveListRecords::Detach(ActiveList& record) const {
    for (size_t set = 0; set < kSetCount; ++set) {
        Place(record, static_cast<Set>(set), false);
    }
}

bool ActiveListRecords::StillNeeded(const ActiveList& record) {
    return record.IsNecessary();
}

void ActiveListRecords::Changed(ActiveList& record) const {
    assert(record.links_.registry == this);
    Place(record, kBlocking, Blocking(record));
    Place(record, kUnfreezing, Unfreezing(record));
    Place(record, kQueuedRunning, QueuedRunning(record));
    Place(record, kQueued, record.inSkipQueue);
    // Records are only added to this set here, never taken out, so one that has become necessary
    // again may still be in it.
    if (!record.IsNecessary()) {
        Place(record, kMaybeUnneeded, true);
    }
}

bool ActiveListRecords::FindIn(Set set, bool (*stillFits)(const ActiveList&),
                               const Action* actionToIgnore) const {
    std::vector<ActiveList*>& members = sets_[set];
    for (size_t i = 0; i < members.size();) {
        ActiveList& record = *members[i];
        // A list can go without Changed being called, so each member is tested again. `stillFits`
        // must be the test that Changed uses for this set; otherwise the record would stay in
        // place and the loop would not end.
        if (!stillFits(record)) {
            Changed(record);  // takes it out: the next one moves to `i`
            continue;
        }
        // The tests used here pass only when the list exists, so it can be followed without a null
        // check.
        if (actionToIgnore == nullptr || !record.actionList->Holds(actionToIgnore)) {
            return true;
        }
        ++i;
    }
    return false;
}

bool ActiveListRecords::FindBlocking(const Action* actionToIgnore) const {
    return FindIn(kBlocking, &Blocking, actionToIgnore);
}

bool ActiveListRecords::FindUnfreezing() const {
    return FindIn(kUnfreezing, &Unfreezing, nullptr);
}

bool ActiveListRecords::FindQueuedRunning() const {
    return FindIn(kQueuedRunning, &QueuedRunning, nullptr);
}

void ActiveListRecords::LeaveSkipQueue() {
    std::vector<ActiveList*>& members = sets_[kQueued];
    // Clearing the flag makes Changed take the record out of this set, which is what ends the
    // loop. Working from the back means no other member has to move.
    while (!members.empty()) {
        ActiveList& record = *members.back();
        record.inSkipQueue = false;
        Changed(record);
    }
}

}  // namespace Vela
