// The sound actions: "Play" on a sound emitter, "Play music" on the music player and "Set Mixer
// snapshot", run step by step as a list would run them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "tests/velakit/audio/AudioFixture.h"
#include "velakit/actions/catalogue/ActionMixerSnapshot.h"
#include "velakit/actions/catalogue/ActionMusic.h"
#include "velakit/actions/catalogue/ActionSound.h"
#include "velakit/audio/Music.h"

namespace VelaTest {
namespace {

using Vela::ActionSound;

// Runs action objects directly, without a list around them, and checks both the value Run returns
// and the effect on the sound, music or mixer. A positive result asks the caller to wait that long
// and call Run again; 0 means the action is finished. The tests therefore play the list's part:
// they set the fields, call AssignValues where the action has values to take over, call Run, let
// time pass and call Run again.
class SoundActionsTest : public AudioFixture {};

TEST_F(SoundActionsTest, AFadeInWithoutFadeTimePlaysAsPlay) {
    Vela::Sound* sound = NewSound("effect", Clip("long", 30));
    ActionSound action;
    action.soundObject = sound;
    action.soundAction = ActionSound::SoundAction::FadeIn;
    // With no time to fade over, the action must start the sound at its volume at once and leave
    // no fade pending.
    action.fadeTime = 0;
    action.AssignValues(nullptr);
    EXPECT_EQ(action.Run(), 0);
    EXPECT_FALSE(action.isRunning);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsFading());
}

TEST_F(SoundActionsTest, AOneShotPlayThatWaitsEndsWhenTheSoundEnds) {
    Vela::Sound* sound = NewSound("effect", Clip("short", 0.5));
    ActionSound action;
    action.soundObject = sound;
    action.willWait = true;
    action.AssignValues(nullptr);
    // A one-shot has no wait time known in advance: Run asks for the default pause again and again
    // until the sound has stopped.
    EXPECT_EQ(action.Run(), Vela::Action::defaultPauseTime);
    Seconds(0.25);
    EXPECT_EQ(action.Run(), Vela::Action::defaultPauseTime);
    // 0.75 s have now passed, more than the clip's 0.5 s, so the next call finds the sound ended.
    Seconds(0.5);
    EXPECT_EQ(action.Run(), 0);
    EXPECT_FALSE(action.isRunning);
}

TEST_F(SoundActionsTest, StopWithChildrenStopsTheDirectChildrenOnly) {
    Vela::Sound* parent = NewSound("parent", Clip("long", 30));
    Vela::Sound* child = NewSound("child", Clip("long", 30));
    Vela::Sound* grandchild = NewSound("grandchild", Clip("long", 30));
    // Builds the chain parent, child, grandchild; the grandchild is the one that a recursive stop
    // would wrongly reach.
    child->Owner().transform.SetParent(&parent->Owner().transform);
    grandchild->Owner().transform.SetParent(&child->Owner().transform);
    for (Vela::Sound* sound : {parent, child, grandchild}) {
        // Looped, so a sound found silent later was stopped and did not run out.
        sound->Play(true);
    }
    ActionSound action;
    action.soundObject = parent;
    action.soundAction = ActionSound::SoundAction::Stop;
    action.affectChildren = true;
    action.AssignValues(nullptr);
    action.Run();
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
}

TEST_F(SoundActionsTest, PlayMusicWithAFadeWaitsForTheFadeOutAndTheFadeIn) {
    Settings().musicStorages = {{1, Clip("one", 10), 1, {}}, {2, Clip("two", 10), 1, {}}};
    Vela::Music* music = Handler()->GetMusicEngine();
    music->Play(1, true, false, 0);
    Tick();
    Vela::ActionMusic action;
    action.trackID = 2;
    action.fadeTime = 2;
    action.willWait = true;
    action.AssignValues(nullptr);
    // 2 s to fade the old track out plus 2 s to fade the new one in.
    EXPECT_FLOAT_EQ(action.Run(), 4);
    EXPECT_TRUE(action.isRunning);
    EXPECT_EQ(action.Run(), 0) << "the call after the timed pause ends it";
    EXPECT_EQ(music->GetCurrentTrackID(), 2);

    Vela::ActionMusic stop;
    stop.musicAction = Vela::MusicAction::Stop;
    stop.AssignValues(nullptr);
    stop.Skip();  // skipping performs it with no fade
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->GetCurrentTrackID(), -1);
}

TEST_F(SoundActionsTest, MixerSnapshotsMoveOverTheChangeTimeAndAMissingOneWarns) {
    Engine::AudioMixer& mixer = Audio().DefaultMixer();
    mixer.ExposeVolume("master", mixer.Master());
    Engine::AudioMixerSnapshot& quiet = mixer.AddSnapshot("Quiet");
    // Snapshot values are decibels, keyed by the name the volume was exposed under.
    quiet.values["master"] = -40;
    Engine::AudioMixerSnapshot& loud = mixer.AddSnapshot("Loud");
    loud.values["master"] = 0;

    std::vector<std::string> warnings;
    const int sink = Engine::Log::AddSink([&warnings](const Engine::LogRecord& record) {
        if (record.severity == Engine::LogSeverity::Warning) {
            warnings.push_back(record.message);
        }
    });
    Vela::ActionMixerSnapshot none;
    EXPECT_EQ(none.Run(), 0);
    // The sink captures the local vector by reference, so it is removed before the assertions can
    // leave the test.
    Engine::Log::RemoveSink(sink);
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings.front().starts_with("No Audio Mixer Snapshot assigned."));

    Vela::ActionMixerSnapshot one;
    one.snapshot = &quiet;
    one.changeTime = 1;
    one.willWait = true;
    EXPECT_FLOAT_EQ(one.Run(), 1);
    Seconds(0.5);
    float value = 0;
    mixer.GetFloat("master", value);
    // Half of the 1 s change from 0 to -40 dB; the move is linear in decibels.
    EXPECT_NEAR(value, -20, 1e-3);
    // The second call ends the wait without checking the mixer, which is still half way.
    EXPECT_EQ(one.Run(), 0);

    Vela::ActionMixerSnapshot blend;
    blend.numSnapshots = 2;
    blend.audioMixer = &mixer;
    blend.snapshotMixes = {{&quiet, 1}, {&loud, 1}};
    blend.changeTime = 0;
    EXPECT_EQ(blend.Run(), 0);
    mixer.GetFloat("master", value);
    // Equal weights give the mean of the two snapshots: (-40 + 0) / 2 = -20.
    EXPECT_FLOAT_EQ(value, -20);
}

}  // namespace
}  // namespace VelaTest
