#pragma once

namespace Engine {

class AudioClip;

// Where Audio sends its sounds: the SDL mixer, or a test's fake. Channels are small numbers the output reuses
// once a sound on them has ended.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The channel now playing clip at pitch (looped until stopped when loop), or -1 when none is free.
    // Volumes run from 0 (silent) to 1 (full).
    virtual int Play(const AudioClip& clip, float pitch, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Scales every sound, playing or to come.
    virtual void SetMasterVolume(float volume) = 0;
};

} // namespace Engine
