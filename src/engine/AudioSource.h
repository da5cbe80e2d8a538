#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace Engine {

// Plays clips from its object: its own clip (once or looped, started now or after a delay) and any number of
// one-shots on top. Volume, pitch and loop are read when a sound starts. Disabling or destroying the source
// stops its sounds; a disabled source plays nothing.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip;
    // 0 to 1.
    float Volume = 1;
    // 1 plays the clip as recorded; 2 an octave higher and twice as fast.
    float Pitch = 1;
    bool Loop = false;

    AudioSource() = default;

    // Starts Clip from its beginning, ending the clip this source played before; one-shots go on.
    void Play();
    // Play after seconds of real time (unscaled frame time). The source counts as playing while it waits.
    void PlayDelayed(double seconds);
    // Plays clip once at the source's pitch and volume × volumeScale, beside whatever the source plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
    // Ends the clip, a pending delayed start and the one-shots.
    void Stop();
    // The source's own clip is playing or waiting to start; one-shots do not count.
    bool IsPlaying() const;

protected:
    void Update() override;
    void OnDisable() override { Stop(); }
    std::unique_ptr<Component> Clone() const override;

private:
    // A copy shares the settings, not what plays.
    AudioSource(const AudioSource& other);
    void StopClip();
    // Active and enabled; otherwise a warning.
    bool CanPlay() const;

    Audio::Voice voice;
    std::optional<double> startAt;
    std::vector<Audio::Voice> oneShots;
};

} // namespace Engine
