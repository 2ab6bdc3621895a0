// Sound emitters on the null device: fades, pauses, relative-volume changes, the option volume
// of each sound type with ducking, duplicates and idle sounds at scene changes, and saves.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Time.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/audio/AudioFixture.h"
#include "velakit/audio/MixerVolume.h"
#include "velakit/audio/Music.h"
#include "velakit/audio/RememberSound.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/options/Options.h"
#include "velakit/options/OptionsData.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/RememberData.h"
#include "velakit/scenes/SceneChanger.h"

namespace VelaTest {
namespace {

using Vela::Sound;
using Vela::SoundType;

// Drives Sound components through the frame clock and reads the outcome from the audio source's
// volume, position and playing state. Time moves in whole frames of 1/64 s, so the middle and the
// end of a fade fall exactly on a frame. A sound's maxVolume is the ceiling worked out from its
// relative volume, the option volume and ducking, and fades move the source's volume between zero
// and that ceiling. The remaining tests cover what outlives a frame: scene changes, saved data and
// option volumes sent to the mixer.
class SoundTest : public AudioFixture {
protected:
    // Loops a 30 s clip, so the sound falls silent only if something stops it.
    Sound* Playing(const std::string& objectName) {
        Sound* sound = NewSound(objectName, Clip("long", 30));
        sound->Play(true);
        return sound;
    }
    static float Volume(const Sound* sound) { return sound->GetAudioSource()->volume; }
};

TEST_F(SoundTest, AFadeInReachesHalfVolumeHalfWayAndFullVolumeAtItsEnd) {
    Sound* sound = NewSound("fader", Clip("long", 30));
    sound->relativeVolume = 0.8f;
    sound->FadeIn(2, true);
    // The source is silent as soon as FadeIn returns, before a frame has passed, so no full-volume
    // start is heard.
    EXPECT_EQ(Volume(sound), 0);
    Seconds(1);
    // 64 of the fade's 128 frames have run: half of the ceiling 0.8 is 0.4.
    EXPECT_FLOAT_EQ(Volume(sound), 0.4f);
    EXPECT_TRUE(sound->IsFading());
    Seconds(1);
    EXPECT_FLOAT_EQ(Volume(sound), 0.8f);
    EXPECT_FALSE(sound->IsFading());
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(SoundTest, AFadeOutWhoseFrameTimesAddUpToItsLengthStopsOnItsLastFrame) {
    Sound* sound = Playing("fader");
    std::vector<float> stops;
    auto listener = Vela::EventManager::OnStopSound.Add(
        [&stops](Sound*, Engine::AudioSource*, Engine::AudioClip*, float time) {
            stops.push_back(time);
        });
    Tick();
    sound->FadeOut(1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Volume(sound), 0.5f);
    Seconds(0.5);  // exactly the fade's length
    // 32 and 32 frames of 1/64 s make exactly 1 s. The stop belongs to that frame; a fade that
    // waited for its time to drop below zero would end one frame late.
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsFading());
    // OnStopSound is raised twice: with the fade's length, 1, as the fade-out begins, and with 0
    // at the stop itself.
    EXPECT_EQ(stops, (std::vector<float>{1, 0}));
}

TEST_F(SoundTest, APauseFreezesAFadeWhileTheSoundStillCountsAsPlaying) {
    Sound* sound = NewSound("fader", Clip("long", 30));
    sound->FadeIn(2, true);
    Seconds(0.5);
    const float before = Volume(sound);
    Handler()->SetEnforcePauseMode(true);
    Tick();  // the pause is announced at the end of this frame
    // Taken only after the announcing frame, because the fade may still move during that one.
    const float fadeLeft = sound->fadeTime;
    Seconds(1);
    EXPECT_EQ(sound->fadeTime, fadeLeft);
    EXPECT_FALSE(sound->GetAudioSource()->IsPlaying()) << "the listener pause holds the source";
    // The sound answers for itself, not for its source, so a paused sound is not mistaken for a
    // finished one.
    EXPECT_TRUE(sound->IsPlaying());
    Handler()->SetEnforcePauseMode(false);
    // Like its start, the pause's end needs a frame to reach the sound; the second frame lets the
    // fade move on.
    Tick(2);
    EXPECT_GT(Volume(sound), before);
    EXPECT_TRUE(sound->GetAudioSource()->IsPlaying());
}

TEST_F(SoundTest, ASoundThatPlaysWhilePausedFadesOnWithTheFixedStep) {
    Sound* sound = NewSound("menu music", Clip("long", 30));
    sound->playWhilePaused = true;
    sound->FadeIn(2, true);
    Tick();
    Handler()->SetEnforcePauseMode(true);
    Tick();
    const float fadeLeft = sound->fadeTime;
    Tick(10);
    // Ten paused frames take ten fixed steps off the fade, whatever the frame length is. The
    // tolerance covers the rounding of repeated subtraction.
    EXPECT_NEAR(sound->fadeTime, fadeLeft - 10 * Engine::Time::FixedDeltaTime(), 1e-5);
    EXPECT_TRUE(sound->GetAudioSource()->IsPlaying()) << "its source ignores the listener pause";
    Handler()->SetEnforcePauseMode(false);
}

TEST_F(SoundTest, ChangeRelativeVolumeMovesLinearlyOverItsTime) {
    Sound* sound = Playing("changer");
    sound->ChangeRelativeVolume(0, 4);
    Seconds(2);
    // From 1 to 0 over 4 s is 0.25 a second, so 0.5 is left after 2 s.
    EXPECT_FLOAT_EQ(sound->relativeVolume, 0.5f);
    // The ceiling follows the relative volume while it changes; the two are equal here because the
    // option volume is 1.
    EXPECT_FLOAT_EQ(sound->maxVolume, 0.5f);
    Seconds(2);
    EXPECT_FLOAT_EQ(sound->relativeVolume, 0);
    sound->ChangeRelativeVolume(0.7f, 0);
    EXPECT_FLOAT_EQ(sound->maxVolume, 0.7f) << "no time: at once";
}

// Under source control the ceiling is relative volume times option volume; under mixer groups the
// option volume is left out, since the mixer applies it. Speech then multiplies music and effects
// by 1 minus their ducking in both modes.
TEST_F(SoundTest, MaxVolumeTakesTheOptionVolumeOfItsTypeAndDucksUnderSpeech) {
    Vela::OptionsData options;
    options.sfxVolume = 0.9f;
    options.musicVolume = 0.5f;
    options.speechVolume = 0.7f;
    Settings().optionsRecord = &options;
    Settings().musicDucking = 0.3f;
    Settings().sfxDucking = 0.5f;
    struct Case {
        SoundType type;
        Vela::VolumeControl control;
        bool speech;
        float expected;
    };
    // With relative volume 0.8, music gives 0.8 * 0.5 = 0.4, and under speech 0.4 * (1 - 0.3) =
    // 0.28. Effects give 0.8 * 0.9 = 0.72 and 0.72 * 0.5 = 0.36. Speech, 0.8 * 0.7 = 0.56, and
    // other sounds, 0.8 * 0.5 = 0.4, are not ducked. With mixer groups music is 0.8, or 0.8 * 0.7
    // = 0.56 when ducked.
    const Case cases[] = {
        {SoundType::Music, Vela::VolumeControl::AudioSources, false, 0.4f},
        {SoundType::Music, Vela::VolumeControl::AudioSources, true, 0.28f},
        {SoundType::SFX, Vela::VolumeControl::AudioSources, false, 0.72f},
        {SoundType::SFX, Vela::VolumeControl::AudioSources, true, 0.36f},
        {SoundType::Speech, Vela::VolumeControl::AudioSources, true, 0.56f},
        {SoundType::Other, Vela::VolumeControl::AudioSources, true, 0.4f},  // other volume 0.5
        {SoundType::Music, Vela::VolumeControl::AudioMixerGroups, false, 0.8f},
        {SoundType::Music, Vela::VolumeControl::AudioMixerGroups, true, 0.56f},
    };
    Sound* sound = NewSound("typed", Clip("long", 30));
    sound->relativeVolume = 0.8f;
    sound->otherVolume = 0.5f;
    for (const Case& c : cases) {
        sound->soundType = c.type;
        Vela::KickStarter::options()->settings.volumeControl = c.control;
        Settings().speechPlaying = c.speech;
        // No frame runs in this loop, so the ceiling is recomputed by hand after the inputs
        // change.
        sound->SetMaxVolume();
        EXPECT_NEAR(sound->maxVolume, c.expected, 1e-6)
            << static_cast<int>(c.type) << " speech " << c.speech;
    }
    // The record is a local of this test, so the settings must let go of it before it goes out of
    // scope.
    Settings().optionsRecord = nullptr;
}

TEST_F(SoundTest, WithoutARecordGivenASoundTakesTheActiveProfilesVolume) {
    Vela::OptionsData* profile = Vela::Options::optionsData();
    ASSERT_NE(profile, nullptr) << "the run loads the options of its active profile";
    // Takes away the full-volume record set by the fixture, which would otherwise hide the
    // profile's volume.
    Settings().optionsRecord = nullptr;
    Sound* sound = NewSound("effect", Clip("long", 30));
    sound->relativeVolume = 0.8f;
    // Expects 0.8 * 0.25 = 0.2 and then 0.8; the second round shows that the profile is read anew
    // at each call.
    for (const float volume : {0.25f, 1.0f}) {
        Vela::Options::SetSFXVolume(volume);
        sound->SetMaxVolume();
        EXPECT_FLOAT_EQ(sound->maxVolume, 0.8f * volume);
    }
}

TEST_F(SoundTest, OfTwoCopiesOfARememberedSoundExactlyOneSurvivesTheSceneInitialisation) {
    // Hands back a Ref, not a pointer, because a Ref turns false once its sound is destroyed and
    // can still be asked then.
    const auto copyWithID = [this](const std::string& name, bool kept) {
        Sound* sound = Playing(name);
        sound->Owner().AddComponent<Vela::ConstantID>()->SetConstantID(77);
        if (kept) {
            Engine::SceneWorld::Get().KeepAcrossScenes(sound->Owner());
        }
        return Engine::Ref<Sound>(sound);
    };
    // The copy that came through the scene change stays, whichever was made first.
    const Engine::Ref<Sound> fresh = copyWithID("fresh", false);
    // Made after its rival on purpose: creation order alone would have kept the other copy.
    const Engine::Ref<Sound> survivor = copyWithID("survivor", true);
    // Without one kept across scenes, the first made stays.
    const Engine::Ref<Sound> first = copyWithID("first", false);
    // Moves this pair to an ID of its own; under 77 the kept copy would win over both.
    first->Owner().GetComponent<Vela::ConstantID>()->SetConstantID(78);
    const Engine::Ref<Sound> second = copyWithID("second", false);
    second->Owner().GetComponent<Vela::ConstantID>()->SetConstantID(78);

    Vela::EventManager::OnInitialiseScene.Raise();
    // Gives the removals a frame to complete before the Refs are checked.
    Tick();
    EXPECT_FALSE(fresh);
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(SoundTest, IdleSurvivingSoundsAreRemovedAtSceneExitWithoutSkippingAny) {
    std::vector<Engine::Ref<Sound>> idle;
    // Several idle sounds in a row: a walk that removes an entry and then steps on would miss each
    // one's neighbour.
    for (int i = 0; i < 4; ++i) {
        Sound* sound = NewSound("idle " + std::to_string(i), Clip("long", 30));
        sound->surviveSceneChange = true;
        idle.emplace_back(sound);
    }
    // A sound on a child of another goes with its parent, in the middle of the walk.
    Sound* child = NewSound("idle child", Clip("long", 30));
    child->surviveSceneChange = true;
    // Removing the parent's object takes this one with it, so the walk must cope with an entry
    // that has gone before its turn.
    child->Owner().transform.SetParent(&idle[1]->Owner().transform);
    idle.emplace_back(child);
    Sound* playing = Playing("playing");
    playing->surviveSceneChange = true;
    Sound* local = NewSound("local", Clip("long", 30));
    Tick();

    std::vector<std::string> logged;
    const int sink = Engine::Log::AddSink(
        [&logged](const Engine::LogRecord& record) { logged.push_back(record.message); });
    Sound::RemoveIdleSounds();
    Engine::Log::RemoveSink(sink);
    for (const Engine::Ref<Sound>& sound : idle) {
        EXPECT_FALSE(sound);
    }
    EXPECT_TRUE(Engine::Ref<Sound>(playing));
    EXPECT_TRUE(Engine::Ref<Sound>(local)) << "sounds that do not survive go with their scene";
    // Searched for among all messages, since every removal may log and other messages may come
    // before it.
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& m) {
                               return m.starts_with(
                                   "Deleting Sound object 'idle 0' as it is not "
                                   "currently playing any sound.");
                           }),
              logged.end());
}

TEST_F(SoundTest, ASceneChangeKeepsPlayingSurvivorsAndTheMusicPlayerOnly) {
    Sound* idle = NewSound("idle", Clip("long", 30));
    idle->surviveSceneChange = true;
    Sound* playing = Playing("playing");
    playing->surviveSceneChange = true;
    Vela::Music* music = Handler()->GetMusicEngine();
    Tick();
    // Refs are taken before the change, because the raw pointers may point at destroyed sounds
    // after it.
    const Engine::Ref<Sound> idleRef = idle;
    const Engine::Ref<Sound> playingRef = playing;
    const Engine::Ref<Vela::Music> musicRef = music;
    Vela::KickStarter::sceneChanger()->ChangeScene(1, false, false, false);
    // The change is carried out over several frames and is not complete when ChangeScene returns.
    Tick(3);
    ASSERT_EQ(World().ActiveScene()->BuildIndex(), 1);
    EXPECT_FALSE(idleRef);
    EXPECT_TRUE(playingRef);
    EXPECT_TRUE(playingRef->IsPlaying());
    EXPECT_TRUE(playingRef->Owner().GetScene()->IsPersistent()) << "kept by the new scene's start";
    EXPECT_TRUE(musicRef) << "the players are never removed at a scene's exit";
}

TEST_F(SoundTest, ASavedClipResolvesOnlyAgainstKnownClipsAndItsPositionStaysInsideIt) {
    Engine::AudioClip* known = Clip("door.wav", 1);
    Sound* sound = NewSound("door", Clip("other.wav", 2));
    auto* remember = sound->Owner().AddComponent<Vela::RememberSound>();
    struct Case {
        std::string clipID;
        int32_t samplePoint;
        const Engine::AudioClip* clip;
        int64_t position;
    };
    // The cases run in order on one sound. door.wav lasts 1 s, 48000 samples, so 1000000000 is
    // held at the last one, 47999, and -20 is raised to 0. The second case keeps door.wav only
    // because the first put it there, and its position of 500 still applies.
    const Case cases[] = {
        {"door.wav", 1000000000, known, 47999},
        {"../../../etc/passwd", 500, known, 500},  // an unknown ID keeps the clip it has
        {"door.wav", -20, known, 0},
    };
    for (const Case& c : cases) {
        Vela::SoundData data;
        data.isPlaying = true;
        data.isLooping = true;
        data.clipID = c.clipID;
        data.samplePoint = c.samplePoint;
        data.relativeVolume = data.maxVolume = data.smoothVolume = data.otherVolume = 1;
        remember->ApplyData(data);
        EXPECT_EQ(sound->GetAudioSource()->clip.Get(), c.clip) << c.clipID;
        EXPECT_EQ(sound->GetAudioSource()->TimeSamples(), c.position) << c.clipID;
    }
    // The failed lookup has not added an entry under that ID either.
    EXPECT_EQ(Audio().Clips().Find("../../../etc/passwd"), nullptr);

    // A file in the sounds folder that the run has not loaded is not opened for a save either.
    const auto folder = VelaTest::TempRoot() / ("audio-sounds-" + std::to_string(::getpid()));
    // The process ID in the name keeps test processes that run side by side out of each other's
    // folder.
    std::filesystem::create_directories(folder);
    {
        Engine::WavWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(folder / "fresh.wav", 1, 48000, error)) << error;
        const std::vector<float> silence(4800, 0.0f);
        writer.Write(silence.data(), 4800);
    }
    // Now the file does exist in the library's folder, so what turns it down is that it was not
    // loaded, not that it is missing.
    Audio().Clips().SetFolder(folder);
    Vela::SoundData fresh;
    fresh.isPlaying = true;
    fresh.clipID = "fresh.wav";
    remember->ApplyData(fresh);
    // The clip from the cases above is still in place.
    EXPECT_EQ(sound->GetAudioSource()->clip.Get(), known);
    EXPECT_EQ(Audio().Clips().Find("fresh.wav"), nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(SoundTest, ALoadedFadeWithoutALengthEndsInsteadOfDividingByZero) {
    Sound* sound = NewSound("loaded", Clip("long", 30));
    Vela::SoundData data;
    data.isPlaying = true;
    data.isLooping = true;
    data.relativeVolume = data.maxVolume = data.smoothVolume = data.otherVolume = 1;
    // Type 1 is the fade-out and comes last, so that the check after the loop sees its stop.
    for (const int32_t type : {0, 1}) {
        data.fadeType = type;
        data.fadeTime = 0.5f;
        // A fade's progress is its time left over its full length, here 0.5 / 0, which would put
        // an infinite or undefined volume on the source.
        data.originalFadeTime = 0;
        sound->LoadData(data);
        Tick();
        EXPECT_TRUE(std::isfinite(Volume(sound))) << "fade type " << type;
        EXPECT_FALSE(sound->IsFading()) << "fade type " << type;
    }
    EXPECT_FALSE(sound->IsPlaying()) << "the fade-out ended in a stop";
}

TEST_F(SoundTest, SaveDataCarriesTheClipIDPositionAndFades) {
    Sound* sound = NewSound("saver", Clip("long", 30));
    sound->FadeIn(2, true);
    Seconds(0.5);
    const Vela::SoundData data = sound->GetSaveData({});
    EXPECT_TRUE(data.isPlaying);
    EXPECT_TRUE(data.isLooping);
    EXPECT_EQ(data.clipID, "long");
    // 0.5 s at 48000 samples a second.
    EXPECT_EQ(data.samplePoint, 24000);
    // Saves the time still left, 2 - 0.5, beside the full length; the volume can be worked out
    // again only from both.
    EXPECT_FLOAT_EQ(data.fadeTime, 1.5f);
    EXPECT_FLOAT_EQ(data.originalFadeTime, 2);

    Sound* restored = NewSound("restored", Clip("long", 30));
    restored->LoadData(data);
    EXPECT_EQ(restored->GetAudioSource()->TimeSamples(), 24000);
    Seconds(0.5);
    // 1 s of the 2 s is left, so the volume is half. A fade begun anew on loading would have
    // reached only 0.25.
    EXPECT_FLOAT_EQ(Volume(restored), 0.5f) << "the fade goes on where it was saved";
}

TEST_F(SoundTest, SkippingACutsceneStopsOneShotSoundsButNotMusicOrLoops) {
    Sound* effect = NewSound("effect", Clip("long", 30));
    effect->Play(false);
    Sound* loop = Playing("loop");
    Sound* music = NewSound("music", Clip("long", 30));
    music->soundType = SoundType::Music;
    // Not looped, so that its type is the only thing that can spare it.
    music->Play(false);
    Sound::StopSoundsForSkip();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundTest, TheDefaultSoundLoopsPlaysOnceWithoutRestartingOrPlaysOverItself) {
    Engine::AudioClip* click = Clip("click", 0.5);
    Engine::AudioClip* hum = Clip("hum", 5);
    Sound* menu = NewSound("menu sound");
    Sound::PlayDefaultSound(menu, hum, true, false);
    EXPECT_TRUE(menu->IsPlaying(hum));
    EXPECT_TRUE(menu->GetAudioSource()->loop);
    Seconds(1);
    Sound::PlayDefaultSound(menu, hum, false, true);
    // The position shows the difference: 1 s of play is 48000 samples, while a restart would have
    // set it back to 0.
    EXPECT_EQ(menu->GetAudioSource()->TimeSamples(), 48000) << "already playing: not restarted";
    Sound::PlayDefaultSound(menu, click, false, false);
    // The click sounds over the hum without becoming the source's clip, so the hum goes on.
    EXPECT_TRUE(menu->IsPlaying(hum)) << "a one-shot over what plays";

    std::vector<std::string> logged;
    const int sink = Engine::Log::AddSink(
        [&logged](const Engine::LogRecord& record) { logged.push_back(record.message); });
    // Without a default sound the call must log a message and return, not use the null pointer.
    Sound::PlayDefaultSound(nullptr, click, false, false);
    Engine::Log::RemoveSink(sink);
    ASSERT_FALSE(logged.empty());
    EXPECT_TRUE(logged.front().starts_with(
        "Cannot play audio 'level' since no Default Sound is defined in the scene"));
}

TEST_F(SoundTest, OptionVolumesReachTheMixerInDecibelsAndANegativeOneIsRefused) {
    Engine::AudioMixer& mixer = Audio().DefaultMixer();
    Engine::AudioMixerGroup& group = mixer.AddGroup("Music");
    mixer.ExposeVolume("musicVolume", group);
    const auto level = [&mixer] {
        float value = 0;
        mixer.GetFloat("musicVolume", value);
        return value;
    };
    // While the sources carry the option volumes, Set refuses and leaves the mixer alone;
    // otherwise the volume would count twice.
    EXPECT_FALSE(Vela::MixerVolume::Set(&group, "musicVolume", 0.5f))
        << "source control: untouched";
    EXPECT_EQ(level(), 0);

    Vela::KickStarter::options()->settings.volumeControl = Vela::VolumeControl::AudioMixerGroups;
    struct Case {
        float volume;
        bool set;
        float decibels;
    };
    // Decibels are 20 * log10(volume): 0.5 gives -6.0206 and 1 gives 0. Zero has no finite
    // logarithm and is set to -80. The order matters: the refused values expect -80 because the
    // zero before them left it there.
    const Case cases[] = {
        {0.5f, true, -6.0206f}, {1, true, 0}, {0, true, -80},
        {-0.25f, false, -80},  // refused: the mixer keeps what the options last stored
        {NAN, false, -80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vela::MixerVolume::Set(&group, "musicVolume", c.volume), c.set) << c.volume;
        EXPECT_NEAR(level(), c.decibels, 1e-3) << c.volume;
    }
}

TEST_F(SoundTest, TheOptionsVolumesReachTheMixerOnlyWhenTheRecordTakesThem) {
    // The connection is made by the run's start, not left over from an earlier run.
    Vela::Options::mixerVolume = nullptr;
    // Builds the runtime a second time with the connection cleared, so only this start can have
    // made it again.
    TearDown();
    SetUp();
    // Fetched after the restart, because SetUp replaces the runtime and the earlier mixer goes
    // with it.
    Engine::AudioMixer& mixer = Audio().DefaultMixer();
    mixer.ExposeVolume("musicVolume", mixer.AddGroup("Music"));
    Vela::OptionsSettings& settings = Vela::KickStarter::options()->settings;
    settings.volumeControl = Vela::VolumeControl::AudioMixerGroups;
    // Group and parameter are named after the start, so the connection has to look them up when a
    // volume is set.
    settings.musicMixerGroup = "Music";
    settings.musicAttentuationParameter = "musicVolume";
    const auto level = [&mixer] {
        float value = 0;
        mixer.GetFloat("musicVolume", value);
        return value;
    };
    Vela::Options::SetMusicVolume(0.5f);
    EXPECT_NEAR(level(), -6.0206f, 1e-3) << "the run's start connects the options to the mixer";
    Vela::Options::SetMusicVolume(-1);
    EXPECT_NEAR(level(), -6.0206f, 1e-3);
    // The refused -1 changes neither side: the record keeps 0.5 and the mixer keeps the matching
    // -6.0206 dB.
    EXPECT_FLOAT_EQ(Vela::Options::GetVolume(SoundType::Music), 0.5f);
}

}  // namespace
}  // namespace VelaTest
