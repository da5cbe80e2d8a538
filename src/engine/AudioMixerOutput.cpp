#include "engine/AudioMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace Engine {
namespace {

// About 23 ms at our rate: short enough that a tap's sound follows the tap.
constexpr int BufferFrames = 1024;

} // namespace

std::unique_ptr<AudioMixerOutput> AudioMixerOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Warning(std::string("No audio, sounds stay silent: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(AudioClip::Rate, AUDIO_S16SYS, AudioClip::Channels, BufferFrames, nullptr, 0) < 0) {
        Log::Warning(std::string("No audio device, sounds stay silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    return std::unique_ptr<AudioMixerOutput>(new AudioMixerOutput);
}

int AudioMixerOutput::MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

AudioMixerOutput::~AudioMixerOutput() {
    Mix_HaltChannel(-1);
    voices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioMixerOutput::Play(const AudioClip& clip, float pitch, bool loop, float volume) {
    auto samples = clip.SamplesAt(pitch);
    // The chunk points into the samples (it does not copy them) and carries this sound's volume, so the
    // channel never plays a moment at the volume of its previous sound.
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples->data())),
                          static_cast<Uint32>(samples->size() * sizeof(int16_t))));
    if (!chunk)
        return -1;
    Mix_VolumeChunk(chunk.get(), MixerVolume(volume));
    const int channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
    if (channel < 0)
        return -1;
    voices[channel] = Voice{std::move(samples), std::move(chunk)};
    return channel;
}

void AudioMixerOutput::Stop(int channel) {
    if (channel < 0 || channel >= ChannelCount)
        return;
    Mix_HaltChannel(channel);
    voices[channel] = {};
}

bool AudioMixerOutput::IsPlaying(int channel) const {
    return channel >= 0 && channel < ChannelCount && Mix_Playing(channel) != 0;
}

void AudioMixerOutput::SetMasterVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

void AudioMixerOutput::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

} // namespace Engine
