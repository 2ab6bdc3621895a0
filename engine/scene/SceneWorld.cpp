/*
 * Owns the scenes and drives component hooks from creation to destruction. New objects enter
 * through `CreateObject` or `Adopt`; `Activate` then runs the creation hook once, puts the
 * component in the per-frame hook lists and queues its start. `RunPendingStarts` has to come
 * before `RunHook` for a component to be called, because unstarted ones are skipped. `Destroy`
 * marks and queues, and `FlushDestroyed` later does the work through `DestroyNow`. Hooks can
 * change the world while it is being walked, so such walks rely on handles that read null once
 * their target is gone, or on slots that are nulled rather than erased.
 */
#include "engine/scene/SceneWorld.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {
namespace {
SceneWorld* gWorld = nullptr;

// Calls `fn` on the components present at the start. One freed by an earlier call reads as null
// and is skipped; one added meanwhile is not visited, as `OnComponentAdded` deals with it. With 8
// components the snapshot stays in the array, with 9 it moves to the vector.
template <class Fn>
void ForEachComponentSafely(SceneObject& object, Fn&& fn) {
    // Hooks may add or destroy components of the same object: walk handles, not the vector.
    // Objects have a few components, so the handles usually fit on the stack.
    constexpr size_t kOnStack = 8;
    const auto& components = object.Components();
    const size_t count = components.size();
    std::array<Ref<Component>, kOnStack> local;
    std::vector<Ref<Component>> spilled;
    Ref<Component>* snapshot = local.data();
    if (count > kOnStack) {
        spilled.resize(count);
        snapshot = spilled.data();
    }
    for (size_t i = 0; i < count; ++i) {
        snapshot[i] = components[i].get();
    }
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = snapshot[i].Get()) {
            fn(*c);
        }
    }
}
}  // namespace

SceneWorld::SceneWorld() {
    // The persistent scene is kept out of `loaded_`, so it can neither become active nor be
    // unloaded, and `ForEachObjectUntil` has to visit it separately.
    persistentOwner_ = std::make_unique<Scene>("Persistent", "", -1);
    persistent_ = persistentOwner_.get();
    persistent_->loaded_ = true;
    persistent_->persistent_ = true;
    // The first world built becomes the global one; a later one leaves it in place.
    if (gWorld == nullptr) {
        gWorld = this;
    }
}

SceneWorld::~SceneWorld() {
    // Tear down with hooks, so components release what they hold; then the scenes go.
    while (!loaded_.empty()) {
        UnloadScene(*loaded_.back());
    }
    ClearScene(*persistent_);
    // Cleared last, since hooks run by the teardown above may still call `SceneWorld::Get()`.
    if (gWorld == this) {
        gWorld = nullptr;
    }
}

SceneWorld& SceneWorld::Get() {
    assert(gWorld != nullptr && "no runtime is running");
    return *gWorld;
}

// Scenes --------------------------------------------------------------------------------------

Scene& SceneWorld::CreateScene(std::string name, std::string path, int32_t buildIndex) {
    auto scene = std::make_unique<Scene>(std::move(name), std::move(path), buildIndex);
    Scene* raw = scene.get();
    raw->loaded_ = true;
    sceneOwners_.push_back(std::move(scene));
    loaded_.push_back(raw);
    // The first scene becomes active by itself. The "Untitled" scene made by `CreateObject` relies
    // on this to become the default for the objects that follow.
    if (active_ == nullptr) {
        active_ = raw;
    }
    return *raw;
}

void SceneWorld::ClearScene(Scene& scene) {
    // Roots go one by one; a destroy hook may destroy other roots, so re-read every time.
    while (SceneObject* root = scene.LastRoot()) {
        DestroyObjectNow(*root);
    }
    // Objects still parented elsewhere cannot be left: anything remaining is destroyed too.
    while (SceneObject* object = scene.LastObject()) {
        DestroyObjectNow(*object);
    }
}

void SceneWorld::RemoveScene(Scene& scene) {
    if (&scene == persistent_) {
        Log::Warning("The persistent scene cannot be unloaded.");
        return;
    }
    // Destroy hooks run while the scene still counts as loaded; the flag and the list change
    // afterwards.
    ClearScene(scene);
    scene.loaded_ = false;
    std::erase(loaded_, &scene);
    if (active_ == &scene) {
        // Falls back to the longest-loaded scene that is left, or to none. No listener is told
        // from here.
        active_ = loaded_.empty() ? nullptr : loaded_.front();
    }
    // Frees the scene, so `scene` must not be used after this.
    std::erase_if(sceneOwners_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneWorld::UnloadScene(Scene& scene) {
    RemoveScene(scene);
}

Scene* SceneWorld::ActiveScene() const {
    return active_;
}

bool SceneWorld::SetActiveScene(Scene& scene) {
    if (&scene == persistent_ ||
        std::find(loaded_.begin(), loaded_.end(), &scene) == loaded_.end()) {
        return false;
    }
    active_ = &scene;
    return true;
}

// Objects -------------------------------------------------------------------------------------

SceneObject* SceneWorld::CreateObject(std::string name, Scene* scene) {
    if (scene == nullptr) {
        scene = active_ != nullptr ? active_ : &CreateScene("Untitled");
    }
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    raw->scene_ = scene;
    scene->AddObject(std::move(object));
    scene->AddRoot(*raw);
    return raw;
}

void SceneWorld::Adopt(Scene& scene, BuiltObjects built, Transform* parent) {
    // The scene takes ownership before any linking, because `Transfer` below moves objects by
    // taking them out of it.
    for (auto& object : built.objects) {
        object->scene_ = &scene;
        scene.AddObject(std::move(object));
    }
    for (SceneObject* root : built.roots) {
        if (parent != nullptr) {
            root->transform.AttachTo(*parent);
            // Does nothing when the parent lives in the same scene; otherwise the subtree moves on
            // to the parent's scene. Either way it does not join a root list.
            Transfer(*root, &scene, parent->Owner().scene_);
        } else {
            scene.AddRoot(*root);
        }
    }
    // Creation and enable hooks, object by object in file order (parents first).
    std::vector<Ref<SceneObject>> order;
    // Handles for the whole batch are collected before the first hook, since a creation hook may
    // destroy objects that come later.
    for (SceneObject* root : built.roots) {
        std::vector<SceneObject*> tree;
        CollectTree(*root, tree);
        for (SceneObject* o : tree) {
            order.emplace_back(o);
        }
    }
    for (const Ref<SceneObject>& ref : order) {
        SceneObject* o = ref.Get();
        // Checked at each object's turn, as an earlier hook may have switched it off. If a hook
        // has already switched it on, `Activate` finds nothing left to do.
        if (o != nullptr && !o->dying_ && o->ActiveInHierarchy()) {
            ForEachComponentSafely(*o, [&](Component& c) { Activate(c); });
        }
    }
}

// Runs no hooks. The mark hides the tree from `ForEachObjectUntil`, and so from `FindObject`, at
// once, although the objects live on until the flush.
void SceneWorld::MarkTreeDestroying(SceneObject& root) {
    root.destroying_ = true;
    for (Transform* child : root.transform.Children()) {
        MarkTreeDestroying(child->Owner());
    }
}

void SceneWorld::CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform.Children()) {
        CollectTree(child->Owner(), out);
    }
}

// Moves the ownership of a whole tree between scenes and leaves the root lists to the callers. A
// null `to` changes nothing.
void SceneWorld::Transfer(SceneObject& root, Scene* from, Scene* to) {
    if (from == to || to == nullptr) {
        return;
    }
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (SceneObject* o : tree) {
        o->scene_ = to;
        // Objects that are still being built belong to no scene, so just their back pointer
        // changes and their owner stays the same.
        if (from == nullptr) {
            continue;
        }
        if (std::unique_ptr<SceneObject> moved = from->TakeObject(*o)) {
            to->AddObject(std::move(moved));
        }
    }
}

// Needs the active state from before the move, since the new parent is already in place here. An
// active object put under an inactive parent gives true, then false, and is deactivated once it
// sits in its new scene.
void SceneWorld::OnReparented(SceneObject& object, Scene* oldScene, Scene* newScene,
                              bool wasActiveInHierarchy) {
    const bool isRoot = object.transform.Parent() == nullptr;
    if (oldScene != nullptr) {
        oldScene->RemoveRoot(object);
    }
    Transfer(object, oldScene, newScene);
    if (isRoot && newScene != nullptr) {
        newScene->AddRoot(object);
    }
    if (newScene != nullptr) {
        OnActiveChanged(object, wasActiveInHierarchy);
    }
}

void SceneWorld::KeepAcrossScenes(SceneObject& object) {
    // The whole hierarchy moves, whichever member was passed, so that a child stays in the same
    // scene as its root.
    SceneObject& root = object.transform.Root().Owner();
    Scene* from = root.scene_;
    if (from == persistent_) {
        return;
    }
    if (from != nullptr) {
        from->RemoveRoot(root);
    }
    Transfer(root, from, persistent_);
    persistent_->AddRoot(root);
}

// Runs no hooks: active state depends on the flags up the hierarchy, not on the scene.
void SceneWorld::MoveToScene(SceneObject& object, Scene& scene) {
    if (object.transform.Parent() != nullptr) {
        Log::Warning("Only root objects can move to another scene.", &object);
        return;
    }
    if (object.scene_ == &scene) {
        return;
    }
    if (object.scene_ != nullptr) {
        object.scene_->RemoveRoot(object);
    }
    Transfer(object, object.scene_, &scene);
    scene.AddRoot(object);
}

void SceneWorld::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    ForEachObjectUntil([&](SceneObject& o) {
        visit(o);
        return false;
    });
}

// Goes through the loaded scenes in load order and then the persistent one; a true result skips
// the scenes that remain. Objects marked for destruction are not offered to `visit`.
void SceneWorld::ForEachObjectUntil(const std::function<bool(SceneObject&)>& visit) const {
    auto walk = [&](const Scene& scene) {
        return scene.AnyObject([&](SceneObject& o) { return !o.destroying_ && visit(o); });
    };
    for (const Scene* scene : loaded_) {
        if (walk(*scene)) {
            return;
        }
    }
    walk(*persistent_);
}

// With duplicate names the first object visited wins, so a match in a loaded scene hides one in
// the persistent scene.
SceneObject* SceneWorld::FindObject(std::string_view objectName, bool includeInactive) const {
    SceneObject* found = nullptr;
    ForEachObjectUntil([&](SceneObject& o) {
        if (o.name == objectName && (includeInactive || o.ActiveInHierarchy())) {
            found = &o;
        }
        return found != nullptr;
    });
    return found;
}

// Lifecycle -----------------------------------------------------------------------------------

void SceneWorld::Activate(Component& c) {
    if (c.dying_) {
        return;
    }
    // The flag is set first, so a hook that leads back here does not create twice. A disabled
    // component on an active object still gets its creation hook, but not the enable hook.
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // Tested after `OnCreate`, which may have disabled the component, switched its object off or
    // begun to destroy it.
    if (c.enabled_ && !c.live_ && !c.dying_ && c.owner_->ActiveInHierarchy()) {
        // Marked live and listed before `OnEnable`, so a disable from inside that hook finds
        // complete state to undo.
        c.live_ = true;
        AddHooks(c);
        // `started_` stays set when a component is disabled, so enabling it again does not queue a
        // second start.
        if (!c.started_ && c.startSlot_ == -1) {
            c.startSlot_ = static_cast<int32_t>(pendingStarts_.size());
            pendingStarts_.push_back(&c);
        }
        c.OnEnable();
    }
}

// `stopRoutines` is false when just the component's enabled flag went off, so its routines go on.
// Switching off the object or destroying the component stops them.
void SceneWorld::Deactivate(Component& c, bool stopRoutines) {
    if (c.live_) {
        c.live_ = false;
        RemoveHooks(c);
        // `startSlot_` tells where a start is waiting: zero and up is an index into
        // `pendingStarts_`, -1 means nowhere, and -2 or below is place `-2 - slot` in the batch
        // being started. Slot -5, for example, is batch place 3.
        if (c.startSlot_ >= 0) {
            pendingStarts_[static_cast<size_t>(c.startSlot_)] = nullptr;
        } else if (c.startSlot_ <= -2) {
            startBatch_[static_cast<size_t>(-2 - c.startSlot_)] = nullptr;
        }
        c.startSlot_ = -1;
        c.OnDisable();
    }
    if (stopRoutines) {
        RoutineScheduler::Get().StopAll(c);
    }
}

void SceneWorld::ActivateTree(SceneObject& object) {
    ForEachComponentSafely(object, [&](Component& c) { Activate(c); });
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : object.transform.Children()) {
        children.emplace_back(&child->Owner());
    }
    for (const Ref<SceneObject>& child : children) {
        // A child with its own flag off keeps its whole subtree inactive.
        if (child && child->activeSelf_) {
            ActivateTree(*child);
        }
    }
}

void SceneWorld::DeactivateTree(SceneObject& object) {
    ForEachComponentSafely(object, [&](Component& c) { Deactivate(c, true); });
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : object.transform.Children()) {
        children.emplace_back(&child->Owner());
    }
    for (const Ref<SceneObject>& child : children) {
        // A child with its own flag off was inactive already, so nothing below it has to be
        // disabled.
        if (child && child->activeSelf_) {
            DeactivateTree(*child);
        }
    }
}

// Acts on changes of the effective state alone. Setting the flag under an inactive parent gives
// false both times, and no hook runs.
void SceneWorld::OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy) {
    const bool now = object.ActiveInHierarchy();
    if (wasActiveInHierarchy && !now) {
        DeactivateTree(object);
    } else if (!wasActiveInHierarchy && now) {
        ActivateTree(object);
    }
}

// On an inactive object even the creation hook waits, until `ActivateTree` reaches the component.
void SceneWorld::OnComponentAdded(Component& component) {
    if (component.owner_->ActiveInHierarchy()) {
        Activate(component);
    }
}

void SceneWorld::OnEnabledChanged(Component& component) {
    if (component.owner_->scene_ == nullptr || component.dying_) {
        return;
    }
    if (component.enabled_) {
        if (component.owner_->ActiveInHierarchy()) {
            Activate(component);
        }
    } else {
        Deactivate(component, false);
    }
}

// Hook lists ----------------------------------------------------------------------------------

void SceneWorld::AddHooks(Component& c) {
    for (size_t h = 0; h < kFrameHookCount; ++h) {
        // Skips hooks the component is known not to use and those it is already listed for, so it
        // cannot be listed twice.
        if ((c.unusedHooks_ & (1u << h)) != 0 || c.hookSlots_[h] >= 0) {
            continue;
        }
        c.hookSlots_[h] = static_cast<int32_t>(hooks_[h].items.size());
        hooks_[h].items.push_back(&c);
    }
}

// Nulls the slots instead of erasing them: erasing would shift the items behind, breaking their
// stored `hookSlots_` and the index of a running walk.
void SceneWorld::RemoveHooks(Component& c) {
    for (size_t h = 0; h < kFrameHookCount; ++h) {
        if (c.hookSlots_[h] >= 0) {
            hooks_[h].items[static_cast<size_t>(c.hookSlots_[h])] = nullptr;
            ++hooks_[h].holes;
            c.hookSlots_[h] = -1;
        }
    }
}

// Closes the holes while keeping the call order: [A, null, B] becomes [A, B], and B's slot goes
// from 2 to 1. Must not run during a walk, which would then miss items.
void SceneWorld::Compact(HookList& list, FrameHook hook) {
    const size_t h = static_cast<size_t>(hook);
    size_t write = 0;
    for (size_t read = 0; read < list.items.size(); ++read) {
        if (Component* c = list.items[read]) {
            c->hookSlots_[h] = static_cast<int32_t>(write);
            list.items[write++] = c;
        }
    }
    list.items.resize(write);
    list.holes = 0;
}

void SceneWorld::RunPendingStarts() {
    // Starts may enable more components; keep going until none is waiting. A start may also
    // disable or destroy a component later in the batch: its slot there is cleared, so the
    // batch never starts it nor reads it.
    while (!pendingStarts_.empty()) {
        // Leaves `pendingStarts_` empty, so components enabled by a start gather there for the
        // next round.
        startBatch_.swap(pendingStarts_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            if (Component* c = startBatch_[i]) {
                // Set for the whole batch before the first start runs, so that `Deactivate` clears
                // the batch entry and not one in `pendingStarts_`.
                c->startSlot_ = -2 - static_cast<int32_t>(i);
            }
        }
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (c == nullptr) {
                continue;
            }
            // Given up before `OnStart`, so a component that disables itself there leaves the
            // batch alone.
            startBatch_[i] = nullptr;
            c->startSlot_ = -1;
            if (c->live_ && !c->started_) {
                c->started_ = true;
                c->OnStart();
            }
        }
        startBatch_.clear();
    }
    // Keep the capacity of the larger buffer for the next frame.
    if (startBatch_.capacity() > pendingStarts_.capacity()) {
        startBatch_.swap(pendingStarts_);
    }
}

void SceneWorld::RunHook(FrameHook hook) {
    const size_t h = static_cast<size_t>(hook);
    HookList& list = hooks_[h];
    // Counts nested walks of the same list; compaction waits until the outermost one has ended.
    ++list.walking;
    const uint32_t bit = 1u << h;
    const size_t count = list.items.size();  // components added during the walk wait a frame
    // Walks by index, because a hook that enables components appends to this vector and may
    // reallocate it.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr || !c->started_) {
            continue;
        }
        switch (hook) {
            case FrameHook::Update:
                c->OnUpdate();
                break;
            case FrameHook::LateUpdate:
                c->OnLateUpdate();
                break;
            case FrameHook::PhysicsStep:
                c->OnPhysicsStep();
                break;
            case FrameHook::DrawGui:
                c->OnDrawGui();
                break;
        }
        // The hook may have removed or destroyed the component: only touch it if still listed.
        if (list.items[i] == c && (c->unusedHooks_ & bit) != 0) {
            list.items[i] = nullptr;
            c->hookSlots_[h] = -1;
            ++list.holes;
        }
    }
    --list.walking;
    if (list.walking == 0 && list.holes > 0) {
        Compact(list, hook);
    }
}

size_t SceneWorld::HookCount(FrameHook hook) const {
    const HookList& list = hooks_[static_cast<size_t>(hook)];
    // Holes stay in the list until the next compaction, so they are subtracted.
    return list.items.size() - list.holes;
}

// Destruction ---------------------------------------------------------------------------------

void SceneWorld::Destroy(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->destroying_) {
            return;
        }
        // One queue entry covers the tree: a later `Destroy` on a marked child returns early.
        MarkTreeDestroying(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroying_) {
            return;
        }
        c->destroying_ = true;
    } else {
        Log::Warning("Only scene objects and components are destroyed through the world.", object);
        return;
    }
    // Queued as a handle. An object freed in some other way before the flush reads as null, which
    // `DestroyNow` ignores.
    destroyQueue_.emplace_back(object);
}

void SceneWorld::DestroyNow(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    } else {
        Log::Warning("Only scene objects and components are destroyed through the world.", object);
    }
}

// `dying_` is set first so that `Activate` refuses the component from here on. The disable hook
// comes before the destroy hook, which runs only if the creation hook did.
void SceneWorld::TearDown(Component& c) {
    c.dying_ = true;
    c.destroying_ = true;
    Deactivate(c, true);
    if (c.created_) {
        c.OnDestroy();
    }
    // Stopped a second time because `OnDestroy` may have started new routines.
    RoutineScheduler::Get().StopAll(c);
    RemoveHooks(c);
}

void SceneWorld::DestroyComponentNow(Component& c) {
    if (c.dying_) {
        return;
    }
    TearDown(c);
    SceneObject& owner = *c.owner_;
    if (owner.dying_) {
        return;  // the object's own destruction frees its components
    }
    auto& list = owner.components_;
    // Looked up after the hooks, which may have added or removed components and so moved this one.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so its destructor runs when the owner no
        // longer lists it.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void SceneWorld::DestroyObjectNow(SceneObject& object) {
    if (object.dying_) {
        return;
    }
    Scene* scene = object.scene_;
    if (scene == nullptr) {
        Log::Warning("Cannot destroy an object that is not in a scene.", &object);
        return;
    }
    // The tree as handles, parents first: hooks may destroy parts of it. Most objects have no
    // children, and then the one handle needs no list.
    std::vector<Ref<SceneObject>> descendants;
    if (!object.transform.Children().empty()) {
        std::vector<SceneObject*> tree;
        CollectTree(object, tree);
        // Leaves out entry 0, the object itself, which `self` holds.
        descendants.assign(tree.begin() + 1, tree.end());
    }
    object.dying_ = true;
    object.destroying_ = true;
    // The whole tree is marked before any hook runs, so a nested `DestroyNow` on one of its
    // objects returns early and `AddComponent` refuses new components. No handle can be null yet.
    for (const Ref<SceneObject>& ref : descendants) {
        ref->dying_ = true;
        ref->destroying_ = true;
    }
    const Ref<SceneObject> self(&object);
    auto forEachInTree = [&](auto&& visit, bool childrenFirst) {
        if (!childrenFirst) {
            if (SceneObject* o = self.Get()) {
                visit(*o);
            }
        }
        const size_t n = descendants.size();
        for (size_t i = 0; i < n; ++i) {
            // For A with child B and grandchild C the list is [B, C]; children first means index
            // 1, then 0, then A itself.
            if (SceneObject* o = descendants[childrenFirst ? n - 1 - i : i].Get()) {
                visit(*o);
            }
        }
        if (childrenFirst) {
            if (SceneObject* o = self.Get()) {
                visit(*o);
            }
        }
    };
    // Disable hooks run through the active part of the tree before the first destroy hook, so a
    // destroy hook finds its relatives already disabled.
    if (object.ActiveInHierarchy()) {
        DeactivateTree(object);
    }
    // Destroy hooks, parent before children; hooks may not revive anything (dying_ is set).
    forEachInTree(
        [&](SceneObject& o) {
            ForEachComponentSafely(o, [&](Component& c) {
                if (!c.dying_) {
                    TearDown(c);
                }
            });
        },
        false);
    // Unlink and free, children first.
    if (SceneObject* root = self.Get()) {
        if (root->transform.Parent() == nullptr) {
            scene->RemoveRoot(*root);
        }
        root->transform.DetachFromParent();
    }
    // `TakeObject` hands over ownership, and the local pointer frees the object when the call
    // ends.
    forEachInTree(
        [](SceneObject& o) { std::unique_ptr<SceneObject> doomed = o.scene_->TakeObject(o); },
        true);
}

void SceneWorld::FlushDestroyed() {
    std::vector<Ref<Object>> batch;
    while (!destroyQueue_.empty()) {
        // Emptying the queue first lets destroy hooks call `Destroy` without disturbing the batch.
        // What they add is handled in another round of the same flush, so the queue is empty at
        // the end.
        batch.swap(destroyQueue_);
        for (const Ref<Object>& ref : batch) {
            DestroyNow(ref.Get());
        }
        batch.clear();
    }
}

// Shorthands ----------------------------------------------------------------------------------

SceneObject* CreateObject(std::string name) {
    return SceneWorld::Get().CreateObject(std::move(name));
}
void Destroy(Object* object) {
    SceneWorld::Get().Destroy(object);
}
void DestroyNow(Object* object) {
    SceneWorld::Get().DestroyNow(object);
}
void KeepAcrossScenes(SceneObject& object) {
    SceneWorld::Get().KeepAcrossScenes(object);
}

}  // namespace Engine
