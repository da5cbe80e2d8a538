/*
 * Checks Audio, the static front end through which sounds are played, and AudioSource, the
 * component that plays through it. Most tests install a FakeAudioOutput that records each start
 * and lets a test end a channel by hand; the others have Audio open the SDL mixer, under a dummy
 * driver or under a driver name that cannot be opened. The output and the listener volume are
 * static state shared by the tests, so the common base fixture resets both when a test ends.
 * AudioSource tests also run a Loop, because delayed starts and destruction need frames to pass.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <string>

#include "FakeAudioOutput.h"
#include "ScopedEnv.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixerOutput.h"
#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

namespace Engine {
namespace {

// The frame count is cut to a whole number before it is doubled, so the clip gets an even number
// of samples, two for each frame, whatever the length.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds = 0.1) {
    return std::make_shared<const AudioClip>(name, AudioSamples(static_cast<size_t>(seconds * AudioClip::Rate) * 2));
}

// Leaves the shared output closed and the listener at full volume for the next test.
class AudioTestBase : public testing::Test {
protected:
    // Runs after the derived fixture's members are gone, so scenes and sources no longer exist
    // when the output closes. The volume needs its own reset because it outlives an output: a test
    // that left it at 0 would make the next one start silent.
    ~AudioTestBase() override {
        Audio::Close();
        Audio::SetVolume(1);
    }
};

// Audio over a fake output.
class AudioTest : public AudioTestBase {
protected:
    AudioTest() {
        auto output = std::make_unique<FakeAudioOutput>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        fake = output.get();
        Audio::UseOutput(std::move(output));
    }

    // Does not own the output. Tests that install another output leave this pointer alone from
    // then on.
    FakeAudioOutput* fake;
    const std::shared_ptr<const AudioClip> flip = Clip("Flip");
};

TEST_F(AudioTest, OnceSoundStopsPlayingWhenItsChannelEnds) {
    const Audio::Voice voice = Audio::Play(*flip, 1, false, 1);
    EXPECT_TRUE(Audio::IsPlaying(voice));
    fake->Finish(voice.Channel);
    EXPECT_FALSE(Audio::IsPlaying(voice));
}

// A voice has to identify the sound and not just its channel, or stopping the finished first sound
// would cut off the second. The ASSERT makes sure the channel really was reused, without which the
// checks below would prove nothing.
TEST_F(AudioTest, VoiceOfAReusedChannelNeitherPlaysNorStopsTheNewSound) {
    const Audio::Voice first = Audio::Play(*flip, 1, false, 1);
    fake->Finish(first.Channel);
    const Audio::Voice second = Audio::Play(*flip, 1, false, 1);
    ASSERT_EQ(second.Channel, first.Channel);

    EXPECT_FALSE(Audio::IsPlaying(first));
    Audio::Stop(first);
    EXPECT_TRUE(Audio::IsPlaying(second));
}

// Four looping sounds fill the fake, so the fifth gets no channel. Stopping its voice must leave
// the four running.
TEST_F(AudioTest, NoFreeChannelGivesAVoiceThatNeverPlays) {
    for (int i = 0; i < 4; ++i)
        Audio::Play(*flip, 1, true, 1);
    const Audio::Voice extra = Audio::Play(*flip, 1, false, 1);
    EXPECT_FALSE(Audio::IsPlaying(extra));
    Audio::Stop(extra);
    EXPECT_EQ(fake->Playing(), 4u);
}

// The volume is kept by Audio and not by the output alone, so an output installed after the change
// starts at 0 without a second SetVolume.
TEST_F(AudioTest, ListenerVolumeReachesTheOutputNowAndOnTheNextOpen) {
    EXPECT_EQ(fake->MasterVolume, 1);
    Audio::SetVolume(0);
    EXPECT_EQ(fake->MasterVolume, 0);

    auto next = std::make_unique<FakeAudioOutput>();
    FakeAudioOutput* reopened = next.get();
    Audio::UseOutput(std::move(next));
    EXPECT_EQ(reopened->MasterVolume, 0);
    EXPECT_EQ(Audio::Volume(), 0);
}

// The sound loops, so only the change of output can have ended it. Its voice must not be taken for
// a sound on the new output either.
TEST_F(AudioTest, CloseEndsEveryVoice) {
    const Audio::Voice voice = Audio::Play(*flip, 1, true, 1);
    Audio::UseOutput(std::make_unique<FakeAudioOutput>());
    EXPECT_FALSE(Audio::IsPlaying(voice));
}

// An audio source on an object of a headless scene over the fake output.
class AudioSourceTest : public AudioTest {
protected:
    // 1.25, 0.5 and the product 0.25 are exact in binary, which is why the tests may compare
    // floats with EXPECT_EQ.
    AudioSourceTest() {
        source.Clip = Clip("Deal");
        source.Pitch = 1.25f;
        source.Volume = 0.5f;
    }

    // Members are built in the order of declaration: the loop is bound to the scene, and Create is
    // given no scene, so the scene has to come first.
    Scene scene;
    Loop loop{scene};
    // The object owns the component. After the object is destroyed a test may look at the fake but
    // no longer at this reference.
    AudioSource& source = GameObject::Create("Board").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithTheSourcesSettings) {
    source.Loop = true;
    source.Play();
    ASSERT_EQ(fake->Plays.size(), 1u);
    EXPECT_EQ(fake->Plays[0].Clip, "Deal");
    EXPECT_EQ(fake->Plays[0].Pitch, 1.25f);
    EXPECT_TRUE(fake->Plays[0].Loop);
    EXPECT_EQ(fake->Plays[0].Volume, 0.5f);
    EXPECT_TRUE(source.IsPlaying());

    // The source asks about its voice rather than remembering that it started, so a channel that
    // ends is noticed without a call to Stop.
    fake->Finish(fake->Plays[0].Channel);
    EXPECT_FALSE(source.IsPlaying());
}

// Three starts are recorded but two sounds are left: the second Play ends the clip the first one
// started, while the one-shot, Plays[0], goes on.
TEST_F(AudioSourceTest, PlayAgainRestartsTheClipAndLeavesOneShotsPlaying) {
    source.PlayOneShot(flip);
    source.Play();
    source.Play();
    EXPECT_EQ(fake->Plays.size(), 3u);
    EXPECT_EQ(fake->Playing(), 2u);
    EXPECT_TRUE(fake->IsPlaying(fake->Plays[0].Channel));
}

// The scale multiplies the source's volume: 0.5 x 0.5 gives 0.25, and the default scale leaves
// 0.5. The source's Loop setting does not carry over to one-shots.
TEST_F(AudioSourceTest, OneShotsPlayOnceAtTheSourcesPitchAndScaledVolumeWithoutCountingAsPlaying) {
    source.Loop = true;
    source.PlayOneShot(flip, 0.5f);
    source.PlayOneShot(flip);
    ASSERT_EQ(fake->Plays.size(), 2u);
    EXPECT_EQ(fake->Plays[0].Clip, "Flip");
    EXPECT_EQ(fake->Plays[0].Pitch, 1.25f);
    EXPECT_FALSE(fake->Plays[0].Loop);
    EXPECT_EQ(fake->Plays[0].Volume, 0.25f);
    EXPECT_EQ(fake->Plays[1].Volume, 0.5f);
    EXPECT_EQ(fake->Playing(), 2u);
    EXPECT_FALSE(source.IsPlaying());
}

// At half speed the 0.3 s run here are only 0.15 s of scaled time, so a delay counted in scaled
// time would still be waiting at the second check. The last second shows that the pending start
// fires once.
TEST_F(AudioSourceTest, DelayedPlayWaitsForUnscaledTimeAndCountsAsPlaying) {
    Clock::SetTimeScale(0.5);
    source.PlayDelayed(0.3);
    EXPECT_TRUE(source.IsPlaying());
    loop.RunFor(0.25);
    EXPECT_TRUE(fake->Plays.empty());
    loop.RunFor(0.05);
    ASSERT_EQ(fake->Plays.size(), 1u);
    EXPECT_TRUE(source.IsPlaying());
    loop.RunFor(1);
    EXPECT_EQ(fake->Plays.size(), 1u);
}

// The two recorded starts are the Play and the one-shot from the first half; the delayed start was
// dropped by Stop, so a whole second adds no third.
TEST_F(AudioSourceTest, StopEndsTheClipThePendingStartAndTheOneShots) {
    source.Play();
    source.PlayOneShot(flip);
    source.Stop();
    EXPECT_EQ(fake->Playing(), 0u);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayDelayed(0.1);
    source.Stop();
    loop.RunFor(1);
    EXPECT_EQ(fake->Plays.size(), 2u);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    source.Loop = true;
    source.Play();
    source.PlayOneShot(flip);
    source.SetEnabled(false);
    EXPECT_EQ(fake->Playing(), 0u);

    // A disabled source refuses to play, so it is enabled again before the second half. The frame
    // after Destroy gives the destruction time to happen.
    source.SetEnabled(true);
    source.Play();
    source.Object().Destroy();
    loop.RunFrames(1);
    EXPECT_EQ(fake->Playing(), 0u);
}

// Each of the three calls logs its own warning. The frame gives a wrongly accepted PlayDelayed(0)
// the chance to start and so be caught.
TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndWarns) {
    source.SetEnabled(false);
    LogCapture log;
    source.Play();
    source.PlayDelayed(0);
    source.PlayOneShot(flip);
    loop.RunFrames(1);
    EXPECT_TRUE(fake->Plays.empty());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count("disabled"), 3u);
}

TEST_F(AudioSourceTest, ClonedSourceCopiesTheSettingsButNotWhatPlays) {
    source.Loop = true;
    source.Play();
    const GameObject& copy = GameObject::Clone(source.Object());
    auto* cloned = copy.GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Clip, source.Clip);
    EXPECT_EQ(cloned->Pitch, 1.25f);
    EXPECT_EQ(cloned->Volume, 0.5f);
    EXPECT_TRUE(cloned->Loop);
    EXPECT_FALSE(cloned->IsPlaying());
    // Had the clone copied the voice too, this Stop would end the original's sound.
    cloned->Stop();
    EXPECT_TRUE(source.IsPlaying());
}

// The SDL mixer on SDL's dummy driver: a device that mixes in real time and plays to no one.
class AudioMixerTest : public AudioTestBase {
protected:
    // No output is installed here: the first Play opens the mixer, and SDL reads this variable
    // when it opens the device, so it must be set before that.
    const ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    // Since the device mixes in real time, a short clip could end between Play and the check; 30
    // seconds cannot.
    const std::shared_ptr<const AudioClip> longClip = Clip("Long", 30);
};

TEST_F(AudioMixerTest, OnceAndLoopedSoundsPlayUntilStopped) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        const Audio::Voice voice = Audio::Play(*longClip, 1, loop, 1);
        ASSERT_GE(voice.Channel, 0);
        EXPECT_TRUE(Audio::IsPlaying(voice));
        Audio::Stop(voice);
        EXPECT_FALSE(Audio::IsPlaying(voice));
    }
}

// The mixer's range is 0 to 128, so 0.5 becomes 64 and 2 is cut to 128. The negative case matters
// because SDL_mixer takes a negative volume as a question and changes nothing: passed on as it is,
// -1 would leave the 128 of the case before.
TEST_F(AudioMixerTest, SoundVolumeAndListenerVolumeMapOntoTheMixerRange) {
    const struct {
        float volume;
        int mixer;
    } cases[] = {{0, 0}, {0.5f, 64}, {1, MIX_MAX_VOLUME}, {2, MIX_MAX_VOLUME}, {-1, 0}};
    for (const auto& [volume, mixer] : cases) {
        SCOPED_TRACE(volume);
        const Audio::Voice voice = Audio::Play(*longClip, 1, false, volume);
        // A volume of -1 reads the current value without setting it. The chunk is found through
        // the channel, so this comes before Stop.
        EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(voice.Channel), -1), mixer);
        Audio::Stop(voice);
        Audio::SetVolume(volume);
        EXPECT_EQ(Mix_MasterVolume(-1), mixer);
    }
}

TEST_F(AudioMixerTest, EveryChannelBusyLeavesTheNextSoundSilent) {
    for (int i = 0; i < AudioMixerOutput::ChannelCount; ++i)
        EXPECT_TRUE(Audio::IsPlaying(Audio::Play(*longClip, 1.5f, true, 1)));
    EXPECT_FALSE(Audio::IsPlaying(Audio::Play(*longClip, 1, false, 1)));
}

// Nothing opens the device by hand between the two sounds; the Play after Close does it.
TEST_F(AudioMixerTest, CloseAndReopenPlaysAgain) {
    Audio::Play(*longClip, 1, true, 1);
    Audio::Close();
    EXPECT_TRUE(Audio::IsPlaying(Audio::Play(*longClip, 0.7f, false, 1)));
}

// Without a device: a driver that does not exist, as on a machine with no sound card.
class AudioWithoutDeviceTest : public AudioTestBase {
protected:
    const ScopedEnv driver{"SDL_AUDIODRIVER", "no-such-driver"};
};

TEST_F(AudioWithoutDeviceTest, EverythingIsSilentWithOneWarning) {
    Scene scene;
    Loop loop{scene};
    auto& source = GameObject::Create("Board").AddComponent<AudioSource>();
    source.Clip = Clip("Deal");
    source.Loop = true;

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        source.PlayOneShot(source.Clip);
        source.PlayDelayed(0.1);
        // Longer than the 0.1 s delay, so the delayed start comes due in each round and has to
        // fail quietly as well.
        loop.RunFor(0.2);
        source.Stop();
        Audio::SetVolume(0);
    }
    EXPECT_FALSE(source.IsPlaying());
    // Three rounds of failed starts still give one warning, so a game without sound does not flood
    // its log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

} // namespace
} // namespace Engine
