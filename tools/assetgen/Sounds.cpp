/*
 * Builds the game's sound effects from tones, bells and noise bursts and lists them as .wav
 * assets. Each recipe starts with a stretch of silence of fixed length, mixes its parts in at
 * given times in seconds, and passes the result through Finish. Sound wraps a recipe so that it
 * runs only when the asset's writer is called with a file.
 */
#include "Sounds.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "Synth.h"
#include "Wav.h"

namespace AssetGen {
namespace {

// Equal-tempered pitch, semitones above C5.
double Note(int semitones) { return 523.25 * std::pow(2.0, semitones / 12.0); }

Asset Sound(const std::string& name, std::function<Signal()> synthesise) {
    return {"Generated/Sounds/" + name, ".wav",
            [synthesise = std::move(synthesise)](const std::filesystem::path& file) {
                return WriteWav(file, synthesise());
            }};
}

Signal Flip(int variant) {
    // The variant indexes both three-entry tables, so it must be 0 to 2. It also shifts the tone
    // and the noise seed, so the flips differ in more than length.
    const double length[] = {0.07, 0.082, 0.064};
    const double brightness[] = {0.55, 0.42, 0.68};
    Signal signal = Silence(length[variant]);
    AddNoiseBurst(signal, 0.001, length[variant], 1, 0.014, brightness[variant], 11 + variant);
    AddTone(signal, 0.001, 150 + 25 * variant, 0.045, 0.3, 0.012);
    Finish(signal, 0.45);
    return signal;
}

Signal CannotMove() {
    Signal signal = Silence(0.15);
    AddTone(signal, 0, 110, 0.15, 1, 0.06);
    AddTone(signal, 0, 165, 0.15, 0.25, 0.05, Wave::Triangle);
    Finish(signal, 0.4);
    return signal;
}

Signal NoMove() {
    Signal signal = Silence(0.25);
    AddTone(signal, 0, 660, 0.09, 1, 0.05);
    // The second, lower tone starts at 0.12, after the first has ended at 0.09, so the two are
    // heard apart.
    AddTone(signal, 0.12, 440, 0.12, 1, 0.06);
    Finish(signal, 0.32);
    return signal;
}

// Bells rising through the given notes, the last left to ring.
Signal Arpeggio(std::initializer_list<int> notes, double gap) {
    constexpr double length = 1.2;
    Signal signal = Silence(length);
    double start = 0;
    for (const int note : notes) {
        // Each bell is given all the time left, so they end together. The last of six notes 0.09
        // apart starts at 0.45 and rings for 0.75; notes and gap must keep every start below 1.2.
        AddBell(signal, start, Note(note), length - start, 0.6);
        start += gap;
    }
    Finish(signal, 0.5);
    return signal;
}

Signal FoundationStreak(int step) {
    constexpr int majorScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    Signal signal = Silence(0.45);
    // Steps 0 to 7 climb one octave of the major scale, from 523.25 Hz to 1046.5 Hz; any other
    // step would read outside the table.
    AddBell(signal, 0, Note(majorScale[step]), 0.45, 1);
    Finish(signal, 0.42);
    return signal;
}

// A riffle: clicks that crowd together in the middle of the shuffle and spread out again, loudest there.
Signal Shuffle() {
    constexpr double length = 0.8;
    Signal signal = Silence(length);
    uint32_t seed = 100;
    // Time advances inside the body by a varying gap, about 25 ms near the ends and 12 ms in the
    // middle. Stopping 0.03 before the end leaves room for the last 0.012 burst, and the changing
    // seed gives each click its own noise.
    for (double time = 0.02; time < length - 0.03; ++seed) {
        const double middle = std::sin(M_PI * time / length);
        AddNoiseBurst(signal, time, 0.012, 0.4 + 0.6 * middle, 0.003, 0.6, seed);
        time += 0.026 - 0.014 * middle;
    }
    Finish(signal, 0.4);
    return signal;
}

Signal Hint() {
    Signal signal = Silence(0.5);
    AddBell(signal, 0, Note(16), 0.5, 1);
    AddBell(signal, 0.08, Note(19), 0.42, 0.6);
    Finish(signal, 0.3);
    return signal;
}

// Four soft clicks in half a second; silence at both ends, so the loop's seam is seamless.
Signal DealLoop() {
    Signal signal = Silence(0.5);
    for (int click = 0; click < 4; ++click)
        AddNoiseBurst(signal, 0.01 + click * 0.125, 0.05, 1, 0.01, 0.45, 200 + click);
    Finish(signal, 0.35);
    return signal;
}

} // namespace

Assets Sounds() {
    Assets assets;
    for (int variant = 0; variant < 3; ++variant)
        assets.push_back(Sound("Flip" + std::to_string(variant + 1), [variant] { return Flip(variant); }));
    assets.push_back(Sound("CannotMove", CannotMove));
    assets.push_back(Sound("NoMove", NoMove));
    assets.push_back(Sound("Win1", [] { return Arpeggio({0, 4, 7, 12}, 0.12); }));
    assets.push_back(Sound("Win2", [] { return Arpeggio({-5, -1, 2, 7, 11, 14}, 0.09); }));
    for (int step = 0; step < 8; ++step)
        assets.push_back(
            Sound("FoundationStreak" + std::to_string(step + 1), [step] { return FoundationStreak(step); }));
    assets.push_back(Sound("Shuffle", Shuffle));
    assets.push_back(Sound("Hint", Hint));
    assets.push_back(Sound("DealLoop", DealLoop));
    return assets;
}

} // namespace AssetGen
