/*
 * Checks how sound files are decoded to 16-bit stereo at the mixer's rate and how a clip is
 * resampled for a pitch. Helpers build WAV files in memory and simple sample patterns, so expected
 * output can be worked out by hand. Loading tests write files to a folder that an environment
 * variable names as the asset folder. The remaining tests build clips directly and compare the
 * sample buffers, or the pointers to them where sharing matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Appends the low byte first, as WAV requires: 44100 is 0xAC44 and becomes 44 AC 00 00 in four
// bytes.
void PutLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A 16-bit PCM WAV file of interleaved samples.
std::string Wav(int rate, int channels, const std::vector<int16_t>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file, so the 44-byte header counts as 36.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (const int16_t sample : samples)
        PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}

std::vector<int16_t> Sine(int rate, int frames) {
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(std::lround(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate)));
    return samples;
}

// A stereo clip whose left channel counts up by 100 a frame and whose right channel counts down.
AudioClip Ramp(int frames) {
    // Frame 3 holds 300 and -300. Past frame 327 the values no longer fit 16 bits and wrap, so
    // long ramps suit checks of length, not of content.
    AudioSamples samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>(i * 100));
        samples.push_back(static_cast<int16_t>(-i * 100));
    }
    return AudioClip("Ramp", samples);
}

// Sound assets in the test's own data folder.
class AudioClipLoadTest : public testing::Test {
protected:
    // Must stay above the variable, which is initialised from it.
    const fs::path assets = Application::PersistentDataPath();
    const ScopedEnv assetsVariable{"SOLITAIRE_ASSETS_DIR", assets.string()};

    void Put(const std::string& file, const std::string& bytes) const {
        std::ofstream(assets / file, std::ios::binary) << bytes;
    }
};

TEST_F(AudioClipLoadTest, MonoWavAtHalfRateDecodesToStereoAtTheMixerRate) {
    // 11025 frames at 22050 Hz last 0.5 s, which makes 22050 frames at the mixer's rate.
    const std::vector<int16_t> sine = Sine(22050, 11025);
    Put("Sounds_Flip.wav", Wav(22050, 1, sine));

    const auto clip = AudioClip::Load("Sounds_Flip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Sounds_Flip");
    EXPECT_EQ(clip->Frames(), 22050u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    const AudioSamples& samples = *clip->SamplesAt(1);
    for (const size_t frame : {0u, 1000u, 7777u}) {
        EXPECT_EQ(samples[2 * frame], samples[2 * frame + 1]);
        // Source frame n lands on output frame 2n, whose left sample is at index 4n. The tolerance
        // of 1 allows for rounding.
        EXPECT_NEAR(samples[4 * frame], sine[frame], 1) << frame;
    }
}

TEST_F(AudioClipLoadTest, StereoWavAtTheMixerRateKeepsItsSamples) {
    // Includes both ends of the 16-bit range, so any scaling or clipping on the way would show.
    const std::vector<int16_t> samples{1, -1, 300, -300, 32767, -32768};
    Put("Tick.wav", Wav(AudioClip::Rate, 2, samples));

    const auto clip = AudioClip::Load("Tick");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(*clip->SamplesAt(1), AudioSamples(samples.begin(), samples.end()));
}

TEST_F(AudioClipLoadTest, MissingOrBrokenSoundGivesNoneWithOneLogLine) {
    Put("Broken.wav", "RIFF....WAVEnot a wav");
    // The names stand for a file that is not there, one with unusable contents, and a path leading
    // out of the folder. Each gives null and a single log entry.
    for (const char* name : {"Missing", "Broken", "../Escape"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

struct PitchCase {
    float pitch;
    size_t frames;
};

class AudioClipPitchTest : public testing::TestWithParam<PitchCase> {};

TEST_P(AudioClipPitchTest, ResampledLengthIsTheClipsOverThePitch) {
    const AudioClip clip = Ramp(44100);
    // The buffer holds two samples a frame. Lengths round to the nearest frame: 44100 / 1.6 is
    // 27562.5 and gives 27563. The pitch is rounded to hundredths first, so 1.004 plays as 1 and
    // keeps 44100 frames.
    EXPECT_EQ(clip.SamplesAt(GetParam().pitch)->size(), 2 * GetParam().frames);
}

// Pitches outside 0.1..3 are held to the bounds, and NaN plays as recorded.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioClipPitchTest,
                         testing::Values(PitchCase{1, 44100}, PitchCase{2, 22050}, PitchCase{0.5f, 88200},
                                         PitchCase{0.65f, 67846}, PitchCase{1.6f, 27563}, PitchCase{1.004f, 44100},
                                         PitchCase{10, 14700}, PitchCase{0, 441000}, PitchCase{-1, 441000},
                                         PitchCase{NAN, 44100}));

TEST(AudioClipTest, ResamplingInterpolatesBetweenNeighbouringFrames) {
    const AudioClip clip = Ramp(5);
    // Pitch 2 takes frames 0, 2 and 4, as 2.5 frames round up to 3. Pitch 0.5 puts a midpoint
    // between neighbours, and its last frame, at position 4.5, has no right neighbour and repeats
    // 400.
    EXPECT_EQ(*clip.SamplesAt(2), (AudioSamples{0, 0, 200, -200, 400, -400}));
    EXPECT_EQ(*clip.SamplesAt(0.5f), (AudioSamples{0,   0,    50,  -50,  100, -100, 150, -150, 200, -200,
                                                   250, -250, 300, -300, 350, -350, 400, -400, 400, -400}));
}

TEST(AudioClipTest, PitchesInOneHundredthShareOneCopy) {
    const AudioClip clip = Ramp(100);
    const auto copy = clip.SamplesAt(1.37f);
    EXPECT_EQ(clip.SamplesAt(1.37f), copy);
    // 1.3701 and 1.366 both round to 1.37 and so return the same buffer, while 1.38 has its own.
    EXPECT_EQ(clip.SamplesAt(1.3701f), copy);
    EXPECT_EQ(clip.SamplesAt(1.366f), copy);
    EXPECT_NE(clip.SamplesAt(1.38f), copy);
    EXPECT_EQ(clip.SamplesAt(1), clip.SamplesAt(0.999f));
}

TEST(AudioClipTest, CacheDropsTheLeastRecentlyPlayedPitchWhenFull) {
    const AudioClip clip = Ramp(100);
    // Holding this pointer keeps the buffer alive after the cache drops it, so a new copy cannot
    // reuse its address and the later comparison is meaningful.
    const auto oldest = clip.SamplesAt(0.5f);
    const auto recent = clip.SamplesAt(0.51f);
    // Starts at 2 because two pitches are already cached; the loop fills the remaining places with
    // 0.52 upwards.
    for (size_t i = 2; i < AudioClip::MaxCachedPitches; ++i)
        clip.SamplesAt(0.5f + i / 100.0f);
    EXPECT_EQ(clip.SamplesAt(0.51f), recent);

    // One pitch more than fits. 0.5 was used longest ago and gives way, while 0.51 was just used
    // again and stays. Asking for 0.5 afterwards builds a new buffer with equal contents.
    clip.SamplesAt(2.5f);
    EXPECT_EQ(clip.SamplesAt(0.51f), recent);
    const auto again = clip.SamplesAt(0.5f);
    EXPECT_NE(again, oldest);
    EXPECT_EQ(*again, *oldest);
}

} // namespace
} // namespace Engine
