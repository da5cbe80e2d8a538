/*
 * Keeps the source's own clip on one voice and its overlapping one-shots in a separate list. Play
 * and PlayDelayed first go through StopClip, so a sounding voice and a pending startAt never
 * coexist, and Update turns a due startAt into Play. Stop ends both groups.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace Engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), Clip(other.Clip), Volume(other.Volume), Pitch(other.Pitch), Loop(other.Loop) {}

void AudioSource::Play() {
    StopClip();
    if (Clip && CanPlay())
        voice = Audio::Play(*Clip, Pitch, Loop, Volume);
}

void AudioSource::PlayDelayed(double seconds) {
    StopClip();
    if (CanPlay())
        startAt = Clock::UnscaledTime() + seconds;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!CanPlay())
        return;
    // Finished shots leave the list here, which keeps it from growing with every call.
    std::erase_if(oneShots, [](const Audio::Voice& shot) { return !Audio::IsPlaying(shot); });
    if (clip)
        oneShots.push_back(Audio::Play(*clip, Pitch, false, Volume * volumeScale));
}

void AudioSource::Stop() {
    StopClip();
    for (const Audio::Voice& shot : oneShots)
        Audio::Stop(shot);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const { return startAt.has_value() || Audio::IsPlaying(voice); }

void AudioSource::Update() {
    // Play clears startAt through StopClip, so a delayed start fires once, even when Clip is null.
    if (startAt && Clock::UnscaledTime() >= *startAt)
        Play();
}

void AudioSource::StopClip() {
    Audio::Stop(voice);
    voice = {};
    startAt.reset();
}

bool AudioSource::CanPlay() const {
    if (!IsActiveAndEnabled())
        Log::Warning("The audio source on \"" + Object().Name + "\" is disabled and plays nothing");
    return IsActiveAndEnabled();
}

std::unique_ptr<Component> AudioSource::Clone() const { return std::unique_ptr<Component>(new AudioSource(*this)); }

} // namespace Engine
