#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"

// An output without a device: it records what it is asked to play, and a test ends a sound with Finish, as the
// mixer would once the sound has been mixed to its end.
class FakeAudioOutput : public Engine::AudioOutput {
public:
    struct Played {
        std::string Clip;
        float Pitch = 1;
        bool Loop = false;
        float Volume = 1;
        int Channel = -1;
    };

    explicit FakeAudioOutput(int channelCount = 4) : channelCount(channelCount) {}

    int Play(const Engine::AudioClip& clip, float pitch, bool loop, float volume) override {
        for (int channel = 0; channel < channelCount; ++channel)
            if (busy.insert(channel).second) {
                Plays.push_back({clip.Name(), pitch, loop, volume, channel});
                return channel;
            }
        return -1;
    }
    void Stop(int channel) override { busy.erase(channel); }
    bool IsPlaying(int channel) const override { return busy.contains(channel); }
    void SetMasterVolume(float volume) override { MasterVolume = volume; }

    void Finish(int channel) { busy.erase(channel); }
    size_t Playing() const { return busy.size(); }

    std::vector<Played> Plays;
    float MasterVolume = -1;

private:
    int channelCount;
    std::set<int> busy;
};
