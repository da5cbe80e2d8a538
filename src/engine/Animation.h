#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace Engine {

// Plays clips by name on its object, without a state machine. Each frame after Update and the timed routines
// every playing clip advances on the game delta and poses the object; a clip that does not loop stops at its
// end, leaving its last pose. Clips played together pose in the order they were added, the later ones winning.
class Animation : public Component {
public:
    // One clip held by the component, with its playback.
    struct ClipState {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;
        // Playing.
        bool Enabled = false;
        double Time = 0;
        double Speed = 1;

        double Length() const { return Clip->Length; }
        // A clip of length 0 stands at its end.
        double NormalizedTime() const { return Length() > 0 ? Time / Length() : 1; }
        void SetNormalizedTime(double value) { Time = value * Length(); }
    };

    // The clip Play() plays, and plays when the component starts if PlayAutomatically is on.
    std::shared_ptr<const AnimationClip> Clip;
    bool PlayAutomatically = true;

    // A second clip under the same name replaces the first; a null clip is ignored.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    // Null when no clip has the name.
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    ClipState* State(std::string_view name);
    std::vector<ClipState>& States() { return states; }

    // Stops every other clip and plays this one, from its start unless it is playing already. False when no
    // clip has the name.
    bool Play(std::string_view name);
    // The default Clip, added under its own name when missing. False without one.
    bool Play();
    // Stops and rewinds every clip; the object keeps its pose.
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Poses the object with every enabled clip at its time, now.
    void Sample();

protected:
    void Start() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override;

private:
    std::vector<ClipState> states;
};

} // namespace Engine
