// The event hub: what each raising operation passes on, its filters and routing, result
// defaults, and how listeners come and go.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "tests/engine/RuntimeFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/inventory/Container.h"

namespace {

using Vela::EventManager;
using Vela::EventSubscription;

/// Stands in for any subject. The hub never looks inside one; the queries below do.
struct Fake {
    // What the journal prints for this subject, so the expected strings in the cases use these
    // names.
    std::string name;
    // Answers isValidInstance. An instance with false counts as absent, even though its pointer is
    // not null.
    bool isValid = true;
    Fake* item = nullptr;
    // The amount an inventory event reports when the caller passes a negative one.
    int32_t count = 1;
    // The collection an instance lies in. Null stands for an instance whose collection cannot be
    // found.
    Fake* source = nullptr;
    bool isPlayerInventory = false;
    // A Ref to a real component, so it reads as null once the container is destroyed.
    Engine::Ref<Vela::Container> container;
    Fake* objective = nullptr;
    Fake* state = nullptr;
    Fake* speaker = nullptr;
    // The default equals the line the hub reports when there is no speech at all.
    int32_t lineID = -1;
    bool isVisible = false;
};

// Passes a Fake off as a framework type. The pointer may only be carried about and turned back
// with Back; reading through it as a T would misread the Fake's memory.
template <class T>
T* As(Fake* fake) {
    return reinterpret_cast<T*>(fake);
}
template <class T>
Fake* Back(T* subject) {
    return reinterpret_cast<Fake*>(subject);
}

// Treats whatever it is given as a Fake, so a pointer to a real component must not end up here.
// Containers don't, because their own overload is not a template and wins over this one.
template <class T>
std::string Describe(T* subject) {
    return subject != nullptr ? Back(subject)->name : "none";
}
/// Containers are real components, so the hub can tell when one is gone.
std::string Describe(Vela::Container* container) {
    return container != nullptr ? container->Owner().name : "none";
}
std::string Describe(const std::string& text) {
    return text;
}
// Wins over the arithmetic template below for a bool; without it, flags would appear as 1 and 0.
std::string Describe(bool flag) {
    return flag ? "true" : "false";
}
// Streaming drops trailing zeros: 1.0f prints as "1" and 1.5f as "1.5", where std::to_string would
// give "1.000000".
template <class T>
requires std::is_arithmetic_v<T> std::string Describe(T number) {
    std::ostringstream out;
    out << number;
    return out.str();
}
// Enum values appear as their numbers, so GameState::Cutscene prints as "1".
template <class T>
requires std::is_enum_v<T> std::string Describe(T value) {
    return Describe(static_cast<int32_t>(value));
}
std::string Describe(Engine::Vector3 v) {
    return "(" + Describe(v.x) + " " + Describe(v.y) + " " + Describe(v.z) + ")";
}

/// The subjects every case draws from, wired to each other the way the subsystems would be;
/// `box` is a container component on an object of that name, made by the fixture.
struct Subjects {
    Fake speech{"speech"}, character{"char"}, hotspot{"hotspot"}, button{"button"};
    Fake menu{"menu"}, shown{"shown"}, hidden{"hidden"}, camera{"cam"};
    Fake item{"item"}, item2{"item2"}, instance{"inst"}, instance2{"inst2"}, empty{"empty"};
    // `loose` is a collection that is neither the player's nor a container's.
    Fake playerInventory{"bag"}, boxCollection{"boxItems"}, loose{"loose"};
    // `orphan` has an item but no source, so the hub can find the item and not the collection.
    Fake orphan{"orphan"}, objectiveInstance{"objInst"}, objective{"obj"}, state{"state"};
    Fake saveFile{"file"}, transform{"head"};
    // Null until MakeBox fills it, because a component needs a world to live in.
    Engine::Ref<Vela::Container> box;

    // Stores addresses of this object's own members. A copy would still point into the object it
    // was copied from, so Subjects is handed around by reference.
    Subjects() {
        speech.speaker = &character;
        speech.lineID = 12;
        shown.isVisible = true;
        playerInventory.isPlayerInventory = true;
        instance.item = &item;
        instance.count = 3;
        // Lets the hub find the player's inventory when a caller gives the instance without its
        // collection.
        instance.source = &playerInventory;
        instance2.item = &item2;
        empty.isValid = false;
        orphan.item = &item;
        objectiveInstance.objective = &objective;
        objectiveInstance.state = &state;
    }
};

class EventManagerFixture : public EngineTest::RuntimeFixture {
protected:
    /// The hub needs no scenes.
    std::filesystem::path ContentRoot() const override {
        return std::filesystem::path(VELA_TEST_DATA_DIR) / "no-content";
    }
    // Creates the hub in the running world, then answers its questions about subjects from the
    // Fake fields. The queries must be in place before any call passes a Fake, as the hub has no
    // other way to learn about one here.
    void SetUp() override {
        RuntimeFixture::SetUp();
        hub = World().CreateObject("GameEngine")->AddComponent<EventManager>();
        auto& q = EventManager::SubjectQueries::Current();
        q.isValidInstance = [](Vela::InvInstance* i) { return Back(i)->isValid; };
        q.instanceItem = [](Vela::InvInstance* i) { return As<Vela::InvItem>(Back(i)->item); };
        q.instanceCount = [](Vela::InvInstance* i) { return Back(i)->count; };
        q.instanceSource = [](Vela::InvInstance* i) {
            return As<Vela::InvCollection>(Back(i)->source);
        };
        q.isPlayerInventory = [](Vela::InvCollection* c) { return Back(c)->isPlayerInventory; };
        q.collectionContainer = [](Vela::InvCollection* c) { return Back(c)->container; };
        q.instanceObjective = [](Vela::ObjectiveInstance* o) {
            return As<Vela::Objective>(Back(o)->objective);
        };
        q.instanceCurrentState = [](Vela::ObjectiveInstance* o) {
            return As<Vela::ObjectiveState>(Back(o)->state);
        };
        q.speechSpeaker = [](Vela::Speech* s) { return As<Vela::Char>(Back(s)->speaker); };
        q.speechLineID = [](Vela::Speech* s) { return Back(s)->lineID; };
        q.isElementVisible = [](Vela::MenuElement* e) { return Back(e)->isVisible; };
    }
    /// Gives `w` its container.
    void MakeBox(Subjects& w) {
        // Each call makes a new object and points both `box` and its collection at it, so a test
        // can call this again after the first container was destroyed.
        w.box = World().CreateObject("box")->AddComponent<Vela::Container>();
        w.boxCollection.container = w.box;
    }
    // The events are static and outlive the fixture. Listeners that capture `this` have to be
    // dropped here, or a later test's raise would write into a journal that no longer exists.
    void TearDown() override {
        subscriptions.clear();
        RuntimeFixture::TearDown();
    }

    /// Writes every raise of `event` into the journal as "Name(arg,arg)".
    template <class R, class... Args>
    void Listen(Vela::Event<R(Args...)>& event) {
        // Captures the event by reference to read its name at each raise, which works because the
        // events are static. The subscription goes into the fixture's vector so that the listener
        // lasts until TearDown.
        subscriptions.push_back(event.Add([this, &event](Args... args) -> R {
            std::string line = std::string(event.Name()) + "(";
            // The fold runs from left to right and clears this flag after the first argument, so
            // commas stand only between arguments. An event without arguments gives
            // "OnFinishLoading()".
            bool first = true;
            ((line += (first ? "" : ",") + Describe(args), first = false), ...);
            journal.push_back(line + ")");
            // An event with a result needs some value back, so it gets an empty one. For a void
            // event this branch is not compiled.
            if constexpr (!std::is_void_v<R>) {
                return R{};
            }
        }));
    }

    // Owned by its object in the world, so it is valid only between SetUp and the base class's
    // TearDown.
    EventManager* hub = nullptr;
    // One list shared by the events listened to, so it also records the order in which different
    // events were raised.
    std::vector<std::string> journal;
    std::vector<EventSubscription> subscriptions;
};

// ---- One call, the events it raises ----------------------------------------------------------

struct CallCase {
    // Becomes part of the test's name through CaseName. GoogleTest accepts only letters, digits
    // and underscores there, and names must not repeat within one suite.
    const char* name;
    // Cases are built before any fixture exists, so the call receives the hub and the subjects as
    // arguments instead of capturing them.
    std::function<void(EventManager&, Subjects&)> call;
    // The whole journal in order. An empty list means that none of the events listened to may be
    // raised.
    std::vector<std::string> expected;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.name;
}

class EventManagerCallTest : public EventManagerFixture,
                             public ::testing::WithParamInterface<CallCase> {
protected:
    // An event missing from this list leaves no trace in the journal. A new event needs its own
    // Listen here before a case can expect it, or can prove that it was not raised.
    void SetUp() override {
        EventManagerFixture::SetUp();
        // Both halves of every pair and flag choice, so a wrong route shows up in the journal.
        Listen(EventManager::OnStartSpeech);
        Listen(EventManager::OnStartSpeech_Alt);
        Listen(EventManager::OnSpeechToken);
        Listen(EventManager::OnSpeechToken_Alt);
        Listen(EventManager::OnStartConversation);
        Listen(EventManager::OnHotspotSelect);
        Listen(EventManager::OnHotspotDeselect);
        Listen(EventManager::OnHotspotSetInteractionState);
        Listen(EventManager::OnRegisterHotspot);
        Listen(EventManager::OnUnregisterHotspot);
        Listen(EventManager::OnTeleport);
        Listen(EventManager::OnMenuElementClick);
        Listen(EventManager::OnMenuElementShow);
        Listen(EventManager::OnMenuElementHide);
        Listen(EventManager::OnEnableInteractionMenus);
        Listen(EventManager::OnBeforeSaving);
        Listen(EventManager::OnFinishSaving);
        Listen(EventManager::OnFailSaving);
        Listen(EventManager::OnBeforeLoading);
        Listen(EventManager::OnFinishLoading);
        Listen(EventManager::OnFailLoading);
        Listen(EventManager::OnSetPlayer);
        Listen(EventManager::OnPlayerJump);
        Listen(EventManager::OnCharacterEnterTimeline);
        Listen(EventManager::OnCharacterExitTimeline);
        Listen(EventManager::OnSetHeadTurnTarget);
        Listen(EventManager::OnInventoryAdd);
        Listen(EventManager::OnInventoryRemove);
        Listen(EventManager::OnContainerAdd);
        Listen(EventManager::OnContainerRemove);
        Listen(EventManager::OnInventoryAdd_Alt);
        Listen(EventManager::OnInventoryRemove_Alt);
        Listen(EventManager::OnInventorySelect);
        Listen(EventManager::OnInventoryDeselect);
        Listen(EventManager::OnInventorySelect_Alt);
        Listen(EventManager::OnInventoryDeselect_Alt);
        Listen(EventManager::OnInventoryInteract);
        Listen(EventManager::OnInventoryInteract_Alt);
        Listen(EventManager::OnInventoryCombine);
        Listen(EventManager::OnInventoryCombine_Alt);
        Listen(EventManager::OnContainerRemoveFail);
        Listen(EventManager::OnSwitchCamera);
        Listen(EventManager::OnManuallyTurnVelaOn);
        Listen(EventManager::OnManuallyTurnVelaOff);
        Listen(EventManager::OnObjectiveUpdate);
        Listen(EventManager::OnPlayMusic);
        Listen(EventManager::OnPlayAmbience);
        Listen(EventManager::OnStopMusic);
        Listen(EventManager::OnStopAmbience);
        Listen(EventManager::OnQTEWin);
        Listen(EventManager::OnQTELose);
        // Needs the world that the base SetUp has started.
        MakeBox(w);
    }
    // GoogleTest builds a new fixture for each case, so a case may alter or destroy its subjects
    // without affecting the next.
    Subjects w;
};

// Compares the full journal, so a wrong argument, a swapped order or one extra event fails the
// case.
TEST_P(EventManagerCallTest, RaisesExactlyTheseEvents) {
    GetParam().call(*hub, w);
    EXPECT_EQ(journal, GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<CallCase>& info) {
    return info.param.name;
}

using IET = Vela::InventoryEventType;

// Shortens the cast for the cases below. It takes a reference, so it never yields null; absent
// subjects are written as nullptr.
template <class T>
T* P(Fake& fake) {
    return As<T>(&fake);
}

// Cases where the subjects are present: which event each call picks, what it passes on, and that a
// plain event comes before its _Alt partner.
INSTANTIATE_TEST_SUITE_P(
    EventManagerArguments, EventManagerCallTest,
    ::testing::Values(
        CallCase{"StartSpeechPlainThenAlt",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnStartSpeech(P<Vela::Speech>(w.speech), P<Vela::Char>(w.character),
                                          "Hello", 7);
                 },
                 {"OnStartSpeech(char,Hello,7)", "OnStartSpeech_Alt(speech)"}},
        CallCase{"SpeechTokenTakesSpeakerAndLine",
                 [](EventManager& h, Subjects& w) {
                     // The call names neither speaker nor line. The hub asks the speech for both
                     // and gets `character` and 12.
                     h.Call_OnSpeechToken(P<Vela::Speech>(w.speech), "mood", "sad");
                 },
                 {"OnSpeechToken(char,12,mood,sad)", "OnSpeechToken_Alt(speech,mood,sad)"}},
        CallCase{"MenuElementClick",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnMenuElementClick(P<Vela::Menu>(w.menu), P<Vela::MenuElement>(w.shown),
                                               3, 1);
                 },
                 {"OnMenuElementClick(menu,shown,3,1)"}},
        CallCase{"ElementShownOrHiddenByItsVisibility",
                 [](EventManager& h, Subjects& w) {
                     // Both calls look alike; the element's own visibility at that moment decides
                     // between show and hide.
                     h.Call_OnMenuElementChangeVisibility(P<Vela::MenuElement>(w.shown));
                     h.Call_OnMenuElementChangeVisibility(P<Vela::MenuElement>(w.hidden));
                 },
                 {"OnMenuElementShow(shown)", "OnMenuElementHide(hidden)"}},
        CallCase{"HotspotDeselectOnly",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnChangeHotspot(P<Vela::Hotspot>(w.hotspot), false);
                 },
                 {"OnHotspotDeselect(hotspot)"}},
        CallCase{"SaveStagesPassTheirOwnArgument",
                 [](EventManager& h, Subjects& w) {
                     auto* file = P<Vela::SaveFile>(w.saveFile);
                     // Each stage gets the same number and file and passes on what suits it.
                     // Saving reports 4 before and on failure but the file afterwards; loading
                     // reports the file before, nothing afterwards and 5 on failure.
                     h.Call_OnSave(Vela::FileAccessState::Before, 4, file);
                     h.Call_OnSave(Vela::FileAccessState::After, 4, file);
                     h.Call_OnSave(Vela::FileAccessState::Fail, 4, file);
                     h.Call_OnLoad(Vela::FileAccessState::Before, 5, file);
                     h.Call_OnLoad(Vela::FileAccessState::After, 5, file);
                     h.Call_OnLoad(Vela::FileAccessState::Fail, 5, file);
                 },
                 {"OnBeforeSaving(4)", "OnFinishSaving(file)", "OnFailSaving(4)",
                  "OnBeforeLoading(file)", "OnFinishLoading()", "OnFailLoading(5)"}},
        CallCase{"HeadTurnTarget",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnSetHeadTurnTarget(P<Vela::Char>(w.character),
                                                P<Engine::Transform>(w.transform),
                                                Engine::Vector3{0, 1.5f, 0}, true);
                 },
                 {"OnSetHeadTurnTarget(char,head,(0 1.5 0),true)"}},
        CallCase{"UseInventoryPassesItemAndIcon",
                 [](EventManager& h, Subjects& w) {
                     // The plain event carries the item looked up from the instance, while the
                     // _Alt event carries the instance itself.
                     h.Call_OnUseInventory(P<Vela::InvInstance>(w.instance), 5);
                 },
                 {"OnInventoryInteract(item,5)", "OnInventoryInteract_Alt(inst,5)"}},
        CallCase{"CombinePassesBothItems",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnCombineInventory(P<Vela::InvInstance>(w.instance),
                                               P<Vela::InvInstance>(w.instance2));
                 },
                 {"OnInventoryCombine(item,item2)", "OnInventoryCombine_Alt(inst,inst2)"}},
        CallCase{"ObjectivePassesObjectiveAndState",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnObjectiveUpdate(P<Vela::ObjectiveInstance>(w.objectiveInstance));
                 },
                 {"OnObjectiveUpdate(obj,state)"}},
        CallCase{"SwitchVelaOff",
                 [](EventManager& h, Subjects&) { h.Call_OnManuallySwitchVela(false); },
                 {"OnManuallyTurnVelaOff()"}},
        CallCase{"QuickTimeLost",
                 [](EventManager& h, Subjects&) {
                     // Any number serves as the type, since it is only passed through and printed;
                     // the flag picks win or lose.
                     h.Call_OnQTEEnd(static_cast<Vela::QTEType>(2), false);
                 },
                 {"OnQTELose(2)"}},
        CallCase{"NegativeFadeTimesPassAsZero",
                 [](EventManager& h, Subjects&) {
                     // The first flag chooses music or ambience and the second is passed on as it
                     // is. A fade of -1 becomes 0, while 1.5 in the next call stays 1.5.
                     h.Call_OnPlaySoundtrack(3, true, false, -1.0f, 40);
                     h.Call_OnPlaySoundtrack(4, false, true, 1.5f, 0);
                     h.Call_OnStopSoundtrack(true, 2.0f);
                     h.Call_OnStopSoundtrack(false, -0.5f);
                 },
                 {"OnPlayMusic(3,false,0,40)", "OnPlayAmbience(4,true,1.5,0)", "OnStopMusic(2)",
                  "OnStopAmbience(0)"}}),
    CaseName);

// A missing subject does not have the same effect everywhere: some events are dropped, others go
// out with "none" in its place. These cases fix which does which.
INSTANTIATE_TEST_SUITE_P(
    EventManagerAbsentSubjects, EventManagerCallTest,
    ::testing::Values(
        CallCase{"HotspotEventDropped",
                 [](EventManager& h, Subjects&) { h.Call_OnChangeHotspot(nullptr, true); },
                 {}},
        CallCase{"RegisterStillRaised",
                 [](EventManager& h, Subjects&) {
                     h.Call_OnRegisterHotspot(nullptr, true);
                     h.Call_OnRegisterHotspot(nullptr, false);
                 },
                 {"OnRegisterHotspot(none)", "OnUnregisterHotspot(none)"}},
        CallCase{"InteractionStateWithoutButtonDropped",
                 [](EventManager& h, Subjects& w) {
                     // The hotspot alone is not enough; without a button the event is dropped.
                     h.Call_OnHotspotSetInteractionState(P<Vela::Hotspot>(w.hotspot), nullptr,
                                                         true);
                 },
                 {}},
        CallCase{"ConversationTeleportCameraDropped",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnStartConversation(nullptr);
                     h.Call_OnTeleport(nullptr);
                     // Switching to no camera is dropped, whereas the case below shows that
                     // switching from none is still reported.
                     h.Call_OnSwitchCamera(P<Vela::_Camera>(w.camera), nullptr, 1.0f);
                 },
                 {}},
        CallCase{"CameraFromNoneStillRaised",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnSwitchCamera(nullptr, P<Vela::_Camera>(w.camera), 1.0f);
                 },
                 {"OnSwitchCamera(none,cam,1)"}},
        CallCase{"PlayerDroppedButJumpIsNot",
                 [](EventManager& h, Subjects&) {
                     // Two calls about the same missing character that differ on purpose: setting
                     // the player is dropped, the jump is raised.
                     h.Call_OnSetPlayer(nullptr);
                     h.Call_OnPlayerJump(nullptr);
                 },
                 {"OnPlayerJump(none)"}},
        CallCase{"TimelineWithoutCharacterDropped",
                 [](EventManager& h, Subjects&) {
                     h.Call_OnCharacterTimeline(nullptr, nullptr, 0, true);
                 },
                 {}},
        CallCase{"InvalidInstancesDropItemEvents",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnUseInventory(P<Vela::InvInstance>(w.empty), 1);
                     // One invalid instance of the two is enough to drop both combine events.
                     h.Call_OnCombineInventory(P<Vela::InvInstance>(w.instance),
                                               P<Vela::InvInstance>(w.empty));
                     // The container and the instance are left out in turn, to show that either
                     // one stops the event.
                     h.Call_OnUseContainerFail(nullptr, P<Vela::InvInstance>(w.instance));
                     h.Call_OnUseContainerFail(w.box, P<Vela::InvInstance>(w.empty));
                 },
                 {}},
        CallCase{"ContainerFailNeedsBoth",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnUseContainerFail(w.box, P<Vela::InvInstance>(w.instance));
                 },
                 {"OnContainerRemoveFail(box,inst)"}},
        CallCase{"GoneContainerDropsOnlyTheContainerEvents",
                 [](EventManager& h, Subjects& w) {
                     // The collection still holds its Ref, but that now reads as null. The
                     // container events drop out, while the _Alt ones need only the collection and
                     // the instance and are still raised.
                     Engine::DestroyNow(&w.box->Owner());
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.boxCollection),
                                              P<Vela::InvInstance>(w.instance), IET::Add, 2);
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.boxCollection),
                                              P<Vela::InvInstance>(w.instance), IET::Remove, 1);
                     h.Call_OnUseContainerFail(w.box, P<Vela::InvInstance>(w.instance));
                 },
                 {"OnInventoryAdd_Alt(boxItems,inst,2)", "OnInventoryRemove_Alt(boxItems,inst,1)"}},
        CallCase{"InteractionMenusWithoutItem",
                 [](EventManager& h, Subjects& w) {
                     // An invalid instance does not stop this event; its item is passed as none.
                     // The second call shows the same for a missing hotspot.
                     h.Call_OnEnableInteractionMenus(P<Vela::Hotspot>(w.hotspot),
                                                     P<Vela::InvInstance>(w.empty));
                     h.Call_OnEnableInteractionMenus(nullptr, P<Vela::InvInstance>(w.instance));
                 },
                 {"OnEnableInteractionMenus(hotspot,none)", "OnEnableInteractionMenus(none,item)"}},
        CallCase{"SpeechTokenWithoutSpeech",
                 [](EventManager& h, Subjects&) { h.Call_OnSpeechToken(nullptr, "k", "v"); },
                 {"OnSpeechToken(none,-1,k,v)", "OnSpeechToken_Alt(none,k,v)"}},
        CallCase{"ObjectiveAndElementWithoutInstanceDropped",
                 [](EventManager& h, Subjects&) {
                     h.Call_OnObjectiveUpdate(nullptr);
                     h.Call_OnMenuElementChangeVisibility(nullptr);
                 },
                 {}}),
    CaseName);

// Which inventory events a change raises depends on whose collection it is, whether that can be
// found, and the kind of change.
INSTANTIATE_TEST_SUITE_P(
    EventManagerInventoryRouting, EventManagerCallTest,
    ::testing::Values(
        CallCase{"PlayerAddPlainThenAlt",
                 [](EventManager& h, Subjects& w) {
                     // The amount given, 2, wins over the instance's own count of 3.
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.playerInventory),
                                              P<Vela::InvInstance>(w.instance), IET::Add, 2);
                 },
                 {"OnInventoryAdd(item,2)", "OnInventoryAdd_Alt(bag,inst,2)"}},
        CallCase{"NegativeOverridePassesCount",
                 [](EventManager& h, Subjects& w) {
                     // A negative amount means "use the instance's count", so both events report
                     // 3.
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.playerInventory),
                                              P<Vela::InvInstance>(w.instance), IET::Remove, -1);
                 },
                 {"OnInventoryRemove(item,3)", "OnInventoryRemove_Alt(bag,inst,3)"}},
        CallCase{"CollectionTakenFromInstance",
                 [](EventManager& h, Subjects& w) {
                     // With no collection given, the hub takes the instance's source, which is the
                     // player's bag, and so raises the player event too.
                     h.Call_OnChangeInventory(nullptr, P<Vela::InvInstance>(w.instance), IET::Add,
                                              1);
                 },
                 {"OnInventoryAdd(item,1)", "OnInventoryAdd_Alt(bag,inst,1)"}},
        CallCase{"ContainerNeverPlayerEvent",
                 [](EventManager& h, Subjects& w) {
                     // The container events carry no amount; only the _Alt events that follow them
                     // report 2 and 1.
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.boxCollection),
                                              P<Vela::InvInstance>(w.instance), IET::Add, 2);
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.boxCollection),
                                              P<Vela::InvInstance>(w.instance), IET::Remove, 1);
                 },
                 {"OnContainerAdd(box,inst)", "OnInventoryAdd_Alt(boxItems,inst,2)",
                  "OnContainerRemove(box,inst)", "OnInventoryRemove_Alt(boxItems,inst,1)"}},
        CallCase{"CollectionWithoutContainerOnlyAlt",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.loose),
                                              P<Vela::InvInstance>(w.instance), IET::Add, 1);
                 },
                 {"OnInventoryAdd_Alt(loose,inst,1)"}},
        CallCase{"UnknownCollectionAddRaisesNothing",
                 [](EventManager& h, Subjects& w) {
                     // The item is known, but with no collection to be found an add raises not
                     // even the plain event.
                     h.Call_OnChangeInventory(nullptr, P<Vela::InvInstance>(w.orphan), IET::Add, 1);
                 },
                 {}},
        CallCase{"SelectKnownAndUnknown",
                 [](EventManager& h, Subjects& w) {
                     // Selecting needs only the item for its plain event. The _Alt event needs a
                     // collection as well, so `orphan` in the second call gets the plain one
                     // alone.
                     h.Call_OnChangeInventory(nullptr, P<Vela::InvInstance>(w.instance),
                                              IET::Select);
                     h.Call_OnChangeInventory(nullptr, P<Vela::InvInstance>(w.orphan), IET::Select);
                 },
                 {"OnInventorySelect(item)", "OnInventorySelect_Alt(bag,inst)",
                  "OnInventorySelect(item)"}},
        CallCase{"DeselectUnknownStillRaisesAlt",
                 [](EventManager& h, Subjects& w) {
                     // Unlike selecting, deselecting raises the _Alt event even without a
                     // collection and passes none for it.
                     h.Call_OnChangeInventory(nullptr, P<Vela::InvInstance>(w.orphan),
                                              IET::Deselect);
                 },
                 {"OnInventoryDeselect(item)", "OnInventoryDeselect_Alt(none,orphan)"}},
        CallCase{"NoInstanceOrUnknownTypeRaisesNothing",
                 [](EventManager& h, Subjects& w) {
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.playerInventory), nullptr,
                                              IET::Add, 1);
                     // The value 9 matches no kind of change the hub handles, so a valid player
                     // collection and instance still raise nothing.
                     h.Call_OnChangeInventory(P<Vela::InvCollection>(w.playerInventory),
                                              P<Vela::InvInstance>(w.instance), static_cast<IET>(9),
                                              1);
                 },
                 {}}),
    CaseName);

// ---- Game state -----------------------------------------------------------------------------

using EventManagerGameStateTest = EventManagerFixture;

// The exit event carries the old state and the enter event the new one. Normal prints as 0 and
// Cutscene as 1, so swapped arguments or a swapped order would show.
TEST_F(EventManagerGameStateTest, ChangeRaisesOneExitThenOneEnter) {
    Listen(EventManager::OnEnterGameState);
    Listen(EventManager::OnExitGameState);
    hub->Call_OnChangeGameState(Vela::GameState::Normal, Vela::GameState::Cutscene);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnExitGameState(0)", "OnEnterGameState(1)"}));
}

// ---- Results ---------------------------------------------------------------------------------

using EventManagerResultTest = EventManagerFixture;

// With nobody listening, a debug message comes back unchanged, token and label requests give an
// empty string, and the hotspot list is returned as it was.
TEST_F(EventManagerResultTest, DefaultsWithoutListener) {
    Subjects w;
    // The null entry shows that the default passes the list through without filtering it.
    std::vector<Vela::Hotspot*> hotspots{P<Vela::Hotspot>(w.hotspot), nullptr};
    EXPECT_EQ(hub->Call_OnDebugLog("Door locked", Vela::DebugLogType::Warning, nullptr, true),
              "Door locked");
    EXPECT_EQ(hub->Call_OnRequestTextTokenReplacement("key", "value"), "");
    EXPECT_EQ(hub->Call_OnRequestSpeechTokenReplacement(nullptr, "key", "value"), "");
    EXPECT_EQ(hub->Call_OnRequestMenuElementHotspotLabel(nullptr, nullptr, 0, 0), "");
    EXPECT_EQ(hub->Call_OnModifyHotspotDetectorCollection(nullptr, hotspots), hotspots);
}

TEST_F(EventManagerResultTest, LastListenerAnswersAndEachSeesTheOriginal) {
    Subjects w;
    // The listeners below hold this local by reference and stay subscribed until TearDown, so
    // nothing may raise their event once the test body has returned.
    std::vector<std::string> seen;
    subscriptions.push_back(EventManager::OnDebugLog.Add(
        [&](const std::string& message, Vela::DebugLogType, Engine::Object*, bool) {
            seen.push_back(message);
            return std::string("first");
        }));
    // Added second, so its result is the one returned. It builds on the message it receives: had
    // it been fed the first listener's answer, the result would be "first [hidden]".
    subscriptions.push_back(EventManager::OnDebugLog.Add(
        [&](const std::string& message, Vela::DebugLogType type, Engine::Object*, bool shown) {
            seen.push_back(message);
            return message + (type == Vela::DebugLogType::Error && !shown ? " [hidden]" : "");
        }));
    EXPECT_EQ(hub->Call_OnDebugLog("Save failed", Vela::DebugLogType::Error, nullptr, false),
              "Save failed [hidden]");
    EXPECT_EQ(seen, (std::vector<std::string>{"Save failed", "Save failed"}));

    subscriptions.push_back(EventManager::OnModifyHotspotDetectorCollection.Add(
        [](Vela::DetectHotspots*, const std::vector<Vela::Hotspot*>& hotspots) {
            // Keeps only the first hotspot. Stepping past begin() needs a list with at least one
            // entry, which the two hotspots below provide.
            return std::vector<Vela::Hotspot*>(hotspots.begin(), hotspots.begin() + 1);
        }));
    std::vector<Vela::Hotspot*> two{P<Vela::Hotspot>(w.hotspot), P<Vela::Hotspot>(w.button)};
    EXPECT_EQ(hub->Call_OnModifyHotspotDetectorCollection(nullptr, two),
              std::vector<Vela::Hotspot*>{P<Vela::Hotspot>(w.hotspot)});
}

// ---- Listeners coming and going --------------------------------------------------------------

using EventManagerListenerTest = EventManagerFixture;

// The failing listener sits between two working ones, so the journal shows that its exception
// neither stops the later one nor escapes from the call.
TEST_F(EventManagerListenerTest, ThrowingListenerIsLoggedAndOthersRun) {
    Engine::LogCapture capture;
    subscriptions.push_back(EventManager::OnStartScene.Add([&] { journal.push_back("a"); }));
    subscriptions.push_back(
        EventManager::OnStartScene.Add([] { throw std::runtime_error("no camera"); }));
    subscriptions.push_back(EventManager::OnStartScene.Add([&] { journal.push_back("c"); }));
    hub->Call_OnStartScene();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    // The log entry must name both the event and the exception's text, so that the failing
    // listener can be traced.
    EXPECT_TRUE(capture.Contains(Engine::LogSeverity::Error,
                                 "A listener of OnStartScene failed: no camera"));
}

TEST_F(EventManagerListenerTest, ListenerRemovedByAnEarlierOneIsNotCalled) {
    // Declared before the first listener so that it can be captured by reference; it is filled
    // only after that listener has been added.
    EventSubscription second;
    subscriptions.push_back(EventManager::OnRestartGame.Add([&] {
        journal.push_back("first");
        // Removes the other listener while the raise is still running. On the second raise the
        // subscription is already empty, and resetting it again must do no harm.
        second.Reset();
    }));
    // Added after the first listener, so it would be called second if it were still subscribed
    // when its turn came.
    second = EventManager::OnRestartGame.Add([&] { journal.push_back("second"); });
    hub->Call_OnRestartGame();
    hub->Call_OnRestartGame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "first"}));
}

TEST_F(EventManagerListenerTest, AContainerDestroyedByAListenerReachesNoLaterOne) {
    Subjects w;
    MakeBox(w);
    // Both events share one delegate type and hand listeners a container, so one pair of listeners
    // is set up on each.
    for (Vela::Event<Vela::Delegate_Container>* event :
         {&EventManager::OnContainerAdd, &EventManager::OnContainerRemoveFail}) {
        subscriptions.push_back(event->Add([this](Vela::Container* container, Vela::InvInstance*) {
            // The name must be written before the next line destroys the object it is read from.
            journal.push_back("emptied " + Describe(container));
            Engine::DestroyNow(&container->Owner());
        }));
        // Subscribed after the destroying listener. If it were still called, an
        // "OnContainerAdd(...)" or "OnContainerRemoveFail(...)" line would follow "emptied box" in
        // the journal.
        Listen(*event);
    }
    hub->Call_OnChangeInventory(P<Vela::InvCollection>(w.boxCollection),
                                P<Vela::InvInstance>(w.instance), IET::Add, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"emptied box"}));

    journal.clear();
    // The first box was destroyed by the listener, so the second event needs a new one. The
    // listeners from above are still in place.
    MakeBox(w);
    hub->Call_OnUseContainerFail(w.box, P<Vela::InvInstance>(w.instance));
    EXPECT_EQ(journal, (std::vector<std::string>{"emptied box"}));
}

/// Listens the way framework components do: subscribed while enabled.
class SceneListener : public Engine::Component {
public:
    int heard = 0;

protected:
    void OnEnable() override {
        // The listener captures `this`, so the subscription has to end no later than the component
        // does.
        initialise_ = EventManager::OnInitialiseScene.Add([this] { ++heard; });
    }
    void OnDisable() override { initialise_.Reset(); }

private:
    // Held as a member so that OnDisable can end exactly the subscription OnEnable made.
    EventSubscription initialise_;
};

TEST_F(EventManagerListenerTest, SubscriptionGoesWithItsComponent) {
    Engine::SceneObject* object = World().CreateObject("Listener");
    Engine::Ref<SceneListener> listener = object->AddComponent<SceneListener>();
    hub->Call_OnInitialiseScene();
    EXPECT_EQ(listener->heard, 1);

    // The raise while disabled must go unheard, so the count after the next two raises is 2 and
    // not 3.
    listener->SetEnabled(false);
    hub->Call_OnInitialiseScene();
    listener->SetEnabled(true);
    hub->Call_OnInitialiseScene();
    EXPECT_EQ(listener->heard, 2);

    // Destroys at once instead of at a later point in the frame, so the checks below can follow
    // without a tick.
    World().DestroyNow(object);
    EXPECT_FALSE(listener);
    // Nothing else in this test subscribes to the event, so any remaining listener would be the
    // destroyed component's.
    EXPECT_EQ(EventManager::OnInitialiseScene.ListenerCount(), 0u);
    hub->Call_OnInitialiseScene();  // would reach freed memory if the listener had stayed
}

}  // namespace
