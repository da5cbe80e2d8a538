/*
 * Loads the generated sound clips and checks their length, loudness and quiet ends, then how the
 * related ones differ. The table from AllSounds drives the general test, and the pitch of the
 * streak sounds is estimated by counting sign changes. Samples are read as interleaved left and
 * right values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace {

struct SoundCase {
    std::string name;
    double shortest, longest;
};

// The bounds are in seconds and inclusive; the streak sounds share one range and are added by
// number.
std::vector<SoundCase> AllSounds() {
    std::vector<SoundCase> sounds = {{"Flip1", 0.06, 0.09},      {"Flip2", 0.06, 0.09},  {"Flip3", 0.06, 0.09},
                                     {"CannotMove", 0.12, 0.18}, {"NoMove", 0.15, 0.35}, {"Win1", 1.0, 1.4},
                                     {"Win2", 1.0, 1.4},         {"Shuffle", 0.7, 0.9},  {"Hint", 0.2, 0.8},
                                     {"DealLoop", 0.45, 0.55}};
    for (int step = 1; step <= 8; ++step)
        sounds.push_back({"FoundationStreak" + std::to_string(step), 0.2, 0.8});
    return sounds;
}

std::shared_ptr<const Engine::AudioClip> LoadSound(const std::string& name) {
    return Engine::AudioClip::Load("Generated/Sounds/" + name);
}

// Sign changes of the left channel over the clip's first fifth of a second: higher pitches change sign more.
int ZeroCrossings(const Engine::AudioSamples& samples) {
    int crossings = 0;
    // A shorter clip is counted over its whole length. Over this window a 440 Hz tone makes 88
    // cycles, so about 176 sign changes. The count compares pitches fairly only between clips that
    // fill the window or last equally long.
    const size_t frames = std::min(samples.size() / 2, size_t{Engine::AudioClip::Rate / 5});
    for (size_t frame = 1; frame < frames; ++frame)
        crossings += (samples[frame * 2] < 0) != (samples[(frame - 1) * 2] < 0) ? 1 : 0;
    return crossings;
}

} // namespace

TEST(GeneratedSoundsTest, SoundsAreShortAudibleNeverClipAndStartAndEndSilent) {
    for (const SoundCase& sound : AllSounds()) {
        SCOPED_TRACE(sound.name);
        const auto clip = LoadSound(sound.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), sound.shortest);
        EXPECT_LE(clip->Length(), sound.longest);
        const Engine::AudioSamples& samples = *clip->SamplesAt(1);
        int loudest = 0;
        for (const int16_t sample : samples)
            loudest = std::max(loudest, std::abs(int{sample}));
        // The upper limit keeps the peak clear of the 16-bit maximum of 32767, and the lower one
        // rejects a silent or barely audible clip.
        EXPECT_GT(loudest, 3000);
        EXPECT_LT(loudest, 30000);
        // A loop (and any sound cut off early) joins without a click only if its ends are quiet.
        EXPECT_LT(std::abs(int{samples.front()}), 100);
        EXPECT_LT(std::abs(int{samples.back()}), 100);
    }
}

TEST(GeneratedSoundsTest, FoundationStreakRisesAStepEachTime) {
    int previous = 0;
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        const auto clip = LoadSound("FoundationStreak" + std::to_string(step));
        ASSERT_NE(clip, nullptr);
        const int crossings = ZeroCrossings(*clip->SamplesAt(1));
        // Strictly greater, so two equal steps fail; starting from 0 also makes the first step
        // need a crossing.
        EXPECT_GT(crossings, previous);
        previous = crossings;
    }
}

TEST(GeneratedSoundsTest, FlipsSoundSlightlyDifferent) {
    std::vector<Engine::AudioSamples> flips;
    for (const char* name : {"Flip1", "Flip2", "Flip3"}) {
        const auto clip = LoadSound(name);
        ASSERT_NE(clip, nullptr) << name;
        flips.push_back(*clip->SamplesAt(1));
    }
    // All three pairs are needed, as the first and third could match while both differ from the
    // second.
    EXPECT_NE(flips[0], flips[1]);
    EXPECT_NE(flips[1], flips[2]);
    EXPECT_NE(flips[0], flips[2]);
}
