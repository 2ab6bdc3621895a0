#pragma once
// The records of one half of the running-list registry, in the order they were added, with the
// indexes that spare its questions a walk over every record: the records of each list and of
// each asset, the running records that block gameplay, may unfreeze pause menus or wait in the
// skip queue, every record in the queue, and the records that may no longer be needed. So
// starting, ending and asking about one list costs the same however many others run.
//
// A record's own changes (running, the queue, resume points, its list) go through ActiveList,
// which tells its registry. What changes behind the registry's back (a list destroyed, a running
// list's type or its asset's settings changed) is caught when an answer meets the record: each
// answer checks the records it rests on and files them again when they no longer fit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "velakit/actions/ActiveList.h"

namespace Vela {

class Action;
class ActionList;
class ActionListAsset;

class ActiveListRecords {
public:
    /// The head of a list's or an asset's records, kept by the list or the asset. A copy of a
    /// list or an asset starts with none.
    struct Chain {
        Chain() = default;
        Chain(const Chain&) {}
        Chain& operator=(const Chain&) { return *this; }
        ActiveList* first = nullptr;
    };

    ActiveListRecords() = default;
    ~ActiveListRecords();
    ActiveListRecords(const ActiveListRecords&) = delete;
    ActiveListRecords& operator=(const ActiveListRecords&) = delete;

    /// The records in the order they were added.
    const std::vector<std::shared_ptr<ActiveList>>& View() const;
    bool Empty() const { return live_ == 0; }

    void Add(std::shared_ptr<ActiveList> record);
    /// Takes the record out (it stays alive while its caller holds it).
    void Remove(ActiveList& record);
    void Clear();

    /// Calls `visit(const std::shared_ptr<ActiveList>&)` for each record in order, holding it
    /// meanwhile. Records added during the walk are visited too; removed ones are passed over.
    template <class Fn>
    void ForEach(Fn&& visit) {
        ++walking_;
        for (size_t i = 0; i < records_.size(); ++i) {
            if (records_[i]) {
                const std::shared_ptr<ActiveList> held = records_[i];
                visit(held);
            }
        }
        EndWalk();
    }
    /// The first record in order for which `matches(const ActiveList&)` holds, or none.
    template <class Fn>
    ActiveList* Find(Fn&& matches) const {
        for (const std::shared_ptr<ActiveList>& record : records_) {
            if (record && matches(*record)) {
                return record.get();
            }
        }
        return nullptr;
    }

    /// The first record in order for the list (for the asset), or none.
    ActiveList* FirstFor(const ActionList* list) const;
    ActiveList* FirstFor(const ActionListAsset* asset) const;
    /// The records for the asset, in order.
    std::vector<std::shared_ptr<ActiveList>> RecordsFor(const ActionListAsset* asset) const;
    bool AnyRunningFor(const ActionList* list) const;
    /// Whether `a` comes before `b` (both held here).
    bool Before(const ActiveList& a, const ActiveList& b) const;
    int32_t RunningCountFor(const ActionListAsset* asset) const;

    /// Files a record again after a change of its own (see ActiveList::Changed).
    void Changed(ActiveList& record) const;

    /// A running record whose list blocks gameplay and, when an action is given, does not hold
    /// that action.
    bool AnyBlocking(const Action* actionToIgnore) const {
        return !sets_[kBlocking].empty() && FindBlocking(actionToIgnore);
    }
    /// Whether any registry has a record that may block gameplay: false means none blocks, so
    /// the game state can tell without finding the registries.
    static bool AnyMayBlock() { return mayBlock_ != 0; }
    /// A running record that may unfreeze pause menus.
    bool AnyUnfreezing() const { return !sets_[kUnfreezing].empty() && FindUnfreezing(); }
    /// A running record in the skip queue.
    bool AnyQueuedRunning() const { return !sets_[kQueuedRunning].empty() && FindQueuedRunning(); }
    /// Takes every record out of the skip queue.
    void LeaveSkipQueue();
    /// Removes the records that are no longer needed, calling `removing(const ActiveList&)` on
    /// each just before.
    template <class Fn>
    void Purge(Fn&& removing) {
        std::vector<ActiveList*>& candidates = sets_[kMaybeUnneeded];
        while (!candidates.empty()) {
            ActiveList& record = *candidates.back();
            Place(record, kMaybeUnneeded, false);
            if (!StillNeeded(record)) {
                removing(static_cast<const ActiveList&>(record));
                Remove(record);
            }
        }
    }

    /// The list is being destroyed: its records may no longer be needed.
    static void ListGone(const ActionList& list);

private:
    friend struct ActiveList;

    enum Set : size_t {
        kBlocking = 0,
        kUnfreezing = 1,
        kQueuedRunning = 2,
        kQueued = 3,
        kMaybeUnneeded = 4,
    };
    static constexpr size_t kSetCount = 5;

    // The answers above, once a set has members to check: the first member that still fits,
    // filing again each one that no longer does.
    bool FindIn(Set set, bool (*stillFits)(const ActiveList&), const Action* actionToIgnore) const;
    bool FindBlocking(const Action* actionToIgnore) const;
    bool FindUnfreezing() const;
    bool FindQueuedRunning() const;

    void EndWalk();
    void Compact() const;
    void Place(ActiveList& record, Set set, bool member) const;
    static bool StillNeeded(const ActiveList& record);
    /// Files the record under its list and asset, and unfiles it.
    void File(ActiveList& record);
    void Unfile(ActiveList& record);
    // The chains of a list's or an asset's records (see ActiveList::Links).
    using ChainPlace = ActiveList::Links::Chained ActiveList::Links::*;
    static constexpr ChainPlace kOfList = &ActiveList::Links::ofList;
    static constexpr ChainPlace kOfAsset = &ActiveList::Links::ofAsset;
    static void Join(Chain& chain, ActiveList& record, ChainPlace place,
                     Engine::ObjectHandle owner);
    /// `chain` is none when its owner is gone.
    static void Leave(Chain* chain, ActiveList& record, ChainPlace place);
    template <class Fn>
    void ForEachHere(const Chain& chain, ChainPlace place, Fn&& visit) const;
    ActiveList* FirstHere(const Chain& chain, ChainPlace place) const;
    /// The record's list changed while it is here.
    void Refile(ActiveList& record);
    void Detach(ActiveList& record) const;

    // Mutable: answers file records again as they go, and a view compacts the holes.
    mutable std::vector<std::shared_ptr<ActiveList>> records_;  // holes: nullptr
    mutable std::vector<std::shared_ptr<ActiveList>> view_;     // the view during a walk
    mutable std::array<std::vector<ActiveList*>, kSetCount> sets_;
    size_t live_ = 0;
    mutable size_t holes_ = 0;
    int walking_ = 0;
    // Members of every registry's blocking set.
    static size_t mayBlock_;
};

}  // namespace Vela
