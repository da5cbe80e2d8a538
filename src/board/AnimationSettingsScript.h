#pragma once

#include <cstdint>

#include "engine/AnimationCurve.h"
#include "engine/Vector.h"
#include "platform/base/ComponentSingleton.h"

// Timings of the deal.
struct DealSettings {
    float Delay = 0.3f;
    float CardMoveTime = 0.2f;
    float NextCardMoveOffsetTime = 0.015f;
    float RotationPhaseDelay = 0.25f;
    float CardRotationTime = 0.3f;
    float NextCardRotationOffsetTime = 0.02f;
};

// Timings of turning cards up (flip) or back down (flop).
struct FlipFlopSettings {
    float RotationTime = 0.2f;
    float MoveTime = 0.1f;
    float RotationDelay = 0.15f;
    float MoveDelay = 0.15f;
    float NextDelay = 0.075f;
};

struct CondensationExpansionSettings {
    float MoveTime = 0.1f;
};

struct AttachSettings {
    float MoveTime = 0.2f;
};

struct ShakeSettings {
    float ShakeTime = 0.1f;
    Engine::Vector3 ShakeMagnitude{0.05f, 0, 0};
    int32_t Times = 4;
};

// Timings of the waste recycle (rotate) and of its undo.
struct RotateUnRotateSettings {
    float MoveTime = 0.1f;
    float RotateTime = 0.2f;
    float NextRotateDelay = 0.05f;
    float NextMoveDelay = 0;
};

struct HintSettings {
    float AdvancedHintDelay = 0.1f;
    float MoveForthTime = 1;
    float MoveBackTime = 1;
    // No default: the scene supplies both.
    Engine::AnimationCurve MoveForthCurve;
    Engine::AnimationCurve MoveBackCurve;
    float MoveFreezeTimeout = 0;
    float SelectTime = 1;
    Engine::AnimationCurve SelectOffsetCurve{{0, 0}, {0.5, 1}, {1, 0}};
    Engine::Vector3 SelectOffset{0, 1, 0};
    float SelectFreezeTimeout = 0;
    float HintFreezeTimeout = 0.33f;
};

struct ShuffleSettings {
    float ShiftOffset = 0.225f;
    float ShiftOffsetPortrait = 0.225f;
    float ShiftOffsetLandscape = 0.525f;
    float ShiftDownTime = 1;
    float MergeTime = 1;
    float SplitTimeInterval = 0.15f;
    float SplitTimeOverlap = 0.05f;
    float ShiftUpTime = 1;
    float ShiftedStackSize = 1;
    float MaxShiftedStackOffset = 1;
};

// The one record of the board's animation timings. Every animation reads it when it starts, so a value written
// here (the shuffle's shift for the orientation) holds for every later animation.
class AnimationSettingsScript : public Velmora::ComponentSingleton<AnimationSettingsScript> {
public:
    DealSettings Deal;
    FlipFlopSettings Flip;
    FlipFlopSettings Flop;
    CondensationExpansionSettings Condensation;
    CondensationExpansionSettings Expansion;
    AttachSettings Attach;
    ShakeSettings Shake;
    RotateUnRotateSettings Rotate;
    RotateUnRotateSettings UnRotate;
    HintSettings Hint;
    ShuffleSettings Shuffle;

    // The scene's record, or the defaults when the scene has none.
    static const AnimationSettingsScript& Settings();
};
