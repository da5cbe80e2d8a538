#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioOutput.h"

namespace Engine {

class AudioClip;

// The program's sound output, opened on first use. Without an audio device (or with a device that fails to
// open) every sound is silent: plays return a voice that never plays, and nothing throws. Main thread only.
class Audio {
public:
    // One sound started by Play. It stays valid after its channel is reused by another sound, and then
    // simply no longer plays.
    struct Voice {
        int Channel = -1;
        uint64_t Serial = 0;
    };

    static Voice Play(const AudioClip& clip, float pitch, bool loop, float volume);
    static void Stop(const Voice& voice);
    static bool IsPlaying(const Voice& voice);

    // The listener's volume, 0 to 1, scaling every sound; 0 mutes.
    static float Volume();
    static void SetVolume(float volume);

    // Plays through output (a test's fake) from now on; none keeps everything silent.
    static void UseOutput(std::unique_ptr<AudioOutput> output);
    // Stops every sound and closes the output; the next use opens the device again.
    static void Close();
};

} // namespace Engine
