// The player's skip of a cutscene stops the sounds that would have ended with it: effects that do
// not loop, never music and never loops.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/velakit/actions/ListFixture.h"
#include "tests/velakit/actions/TestActions.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/audio/Sound.h"

namespace VelaTest {
namespace {

// Plays three sounds that differ in type or loop flag, starts an action list that holds on its
// first step, and skips it through the list manager. Only the sound that is neither music nor
// looping may have stopped afterwards.
class CutsceneSkipSoundTest : public ListFixture {
protected:
    Vela::Sound* NewPlaying(const char* objectName, Vela::SoundType type, bool loop) {
        // The three sounds share one clip of 30 s, long enough that none ends by itself during the
        // test.
        if (runtime->Audio().Clips().Find("long") == nullptr) {
            runtime->Audio().Clips().Add("long", EngineTest::LevelClip(30, 0.5f));
        }
        Engine::SceneObject* object = World().CreateObject(objectName);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->playOnCreation = false;
        source->clip = runtime->Audio().Clips().Find("long");
        auto* sound = object->AddComponent<Vela::Sound>();
        sound->soundType = type;
        sound->Play(loop);
        return sound;
    }
};

TEST_F(CutsceneSkipSoundTest, SkippingStopsEffectsThatDoNotLoop) {
    Vela::Sound* effect = NewPlaying("effect", Vela::SoundType::SFX, false);
    Vela::Sound* loop = NewPlaying("loop", Vela::SoundType::SFX, true);
    // Does not loop either, so only its type spares it.
    Vela::Sound* music = NewPlaying("music", Vela::SoundType::Music, false);
    // The holding step keeps the list running; a finished list would leave EndCutscene nothing to
    // skip.
    auto* list = List("Cutscene", {Step<TestHold>("hold"), Step("after")});
    list->Interact();
    Tick();
    ASSERT_TRUE(Running(list));
    lists->EndCutscene();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
}  // namespace VelaTest
