/*
 * Turns pointer movement, frame by frame, into a list of directions and compares that list with
 * the defined symbols on release. While the button is held, Update measures from an anchor point
 * that either creeps after the pointer or, once the pointer is far enough away, jumps to it
 * through Follow. The required distance is cached in pixels, so it must be recalculated whenever
 * the screen size changes.
 */
#include "platform/base/DebugGesturesDetector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Screen.h"

namespace Velmora {
namespace {

constexpr float NearZero = 0.00001f;

float Length(Engine::Vector2 v) { return std::hypot(v.X, v.Y); }

// Right and 22.5 degrees downward, so that each sector of 45 degrees is centred on its direction.
const Engine::Vector2 BaseDirection{static_cast<float>(std::cos(std::numbers::pi / 8)),
                                    static_cast<float>(-std::sin(std::numbers::pi / 8))};

// Degrees from -180 to 180, positive when counter-clockwise; a vector of almost no length gives 0.
float SignedAngleDegrees(Engine::Vector2 from, Engine::Vector2 to) {
    if (Length(from) <= NearZero || Length(to) <= NearZero)
        return 0;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float cosine = std::clamp((from.X * to.X + from.Y * to.Y) / (Length(from) * Length(to)), -1.0f, 1.0f);
    const float unsignedAngle = static_cast<float>(std::acos(cosine) * 180 / std::numbers::pi);
    return from.X * to.Y - from.Y * to.X >= 0 ? unsignedAngle : -unsignedAngle;
}

} // namespace

void DebugGesturesDetector::SetBaseGestureThreshold(float value) {
    baseGestureThreshold = value;
    RecalculateGestureThreshold();
}

void DebugGesturesDetector::AddGestureSymbol(std::string name, std::vector<GestureDirection> directions) {
    AddGestureSymbol(DebugGestureSymbol{std::move(name), std::move(directions)});
}

// The base value is a divisor, so a larger one accepts shorter strokes: a 1920 x 1080 screen with
// 5 needs 216 pixels.
void DebugGesturesDetector::RecalculateGestureThreshold() {
    gestureThreshold =
        static_cast<float>(std::min(Engine::Screen::Width(), Engine::Screen::Height())) / baseGestureThreshold;
}

GestureDirection DebugGesturesDetector::DirectionOf(Engine::Vector2 anchor, Engine::Vector2 pointer) {
    // Anchor minus pointer is the reverse of the motion, which makes up for the added 180 degrees.
    // Moving straight right gives (-1, 0), an angle of -157.5 from the base, so 22.5 / 45
    // truncates to 0, Right.
    Engine::Vector2 movement{anchor.X - pointer.X, anchor.Y - pointer.Y};
    const float length = Length(movement);
    movement = length <= NearZero ? Engine::Vector2{} : Engine::Vector2{movement.X / length, movement.Y / length};
    const int sector = static_cast<int>((SignedAngleDegrees(BaseDirection, movement) + 180) / 45);
    // A movement exactly on the sector boundary at +180 degrees belongs to the first sector again.
    return static_cast<GestureDirection>(sector % 8);
}

void DebugGesturesDetector::Start() { RecalculateGestureThreshold(); }

void DebugGesturesDetector::Update() {
    if (!detectGestures)
        return;
    const Engine::Vector2 pointer = Engine::Input::MousePosition();
    if (Engine::Input::GetMouseButtonDown())
        mousePosition = pointer;
    if (Engine::Input::GetMouseButton()) {
        const Engine::Vector2 offset{pointer.X - mousePosition.X, pointer.Y - mousePosition.Y};
        if (Length(offset) < gestureThreshold) {
            // Slow movement lets the anchor catch up and so never counts as a stroke. With a
            // coefficient of 5, a frame of 0.02 s closes a tenth of the gap; the clamp stops a
            // long frame from overshooting the pointer.
            const float drift =
                std::clamp(static_cast<float>(Engine::Clock::DeltaTime()) * mousePositionDriftCoefficient, 0.0f, 1.0f);
            mousePosition = {mousePosition.X + offset.X * drift, mousePosition.Y + offset.Y * drift};
            return;
        }
        Follow(pointer);
    }
    if (Engine::Input::GetMouseButtonUp()) {
        // The whole sequence must be equal, and the first symbol added wins.
        const auto symbol = std::find_if(symbolDefinitions.begin(), symbolDefinitions.end(),
                                         [this](const auto& s) { return s.Gestures == movementDirectionsRecord; });
        if (symbol != symbolDefinitions.end())
            GestureSymbolDetected.Raise(symbol->Name);
        movementDirectionsRecord.clear();
    }
}

void DebugGesturesDetector::Follow(Engine::Vector2 pointer) {
    const GestureDirection direction = DirectionOf(mousePosition, pointer);
    // Repeats collapse, so a long straight line is recorded once however many thresholds it
    // crosses.
    if (movementDirectionsRecord.empty() || movementDirectionsRecord.back() != direction)
        movementDirectionsRecord.push_back(direction);
    mousePosition = pointer;
}

} // namespace Velmora
