/*
 * Routes sounds to one lazily opened output and tells apart the sounds that share its channels
 * over time. Each play gets a fresh serial, recorded as the owner of its channel, and stopping or
 * querying a voice works only while that record still matches. The state has no lock.
 */
#include "engine/Audio.h"

#include <vector>

#include "engine/AudioMixerOutput.h"

namespace Engine {
namespace {

struct State {
    std::unique_ptr<AudioOutput> output;
    // The device is tried once; after a failure it stays silent until Close.
    bool opened = false;
    float volume = 1;
    // The serial of the voice that last started on each channel.
    std::vector<uint64_t> owners;
    // Starts at 1, so serial 0 of a default voice or an unused slot is never given to a real
    // sound.
    uint64_t nextSerial = 1;
};

State& Current() {
    static State state;
    return state;
}

void Install(std::unique_ptr<AudioOutput> output) {
    State& state = Current();
    state.output = std::move(output);
    state.opened = true;
    // A volume set before the output was opened is applied here.
    if (state.output)
        state.output->SetMasterVolume(state.volume);
}

AudioOutput* Output() {
    if (!Current().opened)
        Install(AudioMixerOutput::Open());
    return Current().output.get();
}

// If serial 5 played on channel 2 and serial 9 started there later, the voice with 5 no longer
// owns it, so stopping it can't cut off the newer sound.
bool Owns(const Audio::Voice& voice) {
    const State& state = Current();
    return voice.Channel >= 0 && static_cast<size_t>(voice.Channel) < state.owners.size() &&
           state.owners[voice.Channel] == voice.Serial;
}

} // namespace

Audio::Voice Audio::Play(const AudioClip& clip, float pitch, bool loop, float volume) {
    AudioOutput* output = Output();
    if (!output)
        return {};
    const int channel = output->Play(clip, pitch, loop, volume);
    if (channel < 0)
        return {};
    State& state = Current();
    if (static_cast<size_t>(channel) >= state.owners.size())
        state.owners.resize(channel + 1);
    const Voice voice{channel, state.nextSerial++};
    state.owners[channel] = voice.Serial;
    return voice;
}

void Audio::Stop(const Voice& voice) {
    // No null check is needed: channels have owners only while an output is open, as Close clears
    // both.
    if (Owns(voice))
        Current().output->Stop(voice.Channel);
}

bool Audio::IsPlaying(const Voice& voice) { return Owns(voice) && Current().output->IsPlaying(voice.Channel); }

float Audio::Volume() { return Current().volume; }

void Audio::SetVolume(float volume) {
    State& state = Current();
    state.volume = volume;
    if (state.output)
        state.output->SetMasterVolume(volume);
}

void Audio::UseOutput(std::unique_ptr<AudioOutput> output) {
    // Closing first drops the old owners, so voices of the previous output can't reach channels of
    // the new one.
    Close();
    Install(std::move(output));
}

void Audio::Close() {
    State& state = Current();
    state.output.reset();
    state.opened = false;
    // nextSerial is left running, so voices from before the close never match sounds played after
    // it.
    state.owners.clear();
}

} // namespace Engine
