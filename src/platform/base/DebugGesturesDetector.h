#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Vector.h"
#include "platform/base/PersistentComponentSingleton.h"

namespace Velmora {

// Counter-clockwise from straight right, 45 degrees apart.
enum class GestureDirection {
    Right = 0,
    UpRight = 1,
    Up = 2,
    UpLeft = 3,
    Left = 4,
    DownLeft = 5,
    Down = 6,
    DownRight = 7
};

struct DebugGestureSymbol {
    std::string Name;
    std::vector<GestureDirection> Gestures;
};

// Recognises strokes drawn with the pointer in developer builds: each press-to-release stroke is recorded as
// the sequence of directions it moved in, and a stroke equal to a defined symbol raises GestureSymbolDetected.
class DebugGesturesDetector : public PersistentComponentSingleton<DebugGesturesDetector> {
public:
    Engine::CallbackList<const std::string&> GestureSymbolDetected;

    bool DetectGestures() const { return detectGestures; }
    void SetDetectGestures(bool value) { detectGestures = value; }
    float BaseGestureThreshold() const { return baseGestureThreshold; }
    void SetBaseGestureThreshold(float value);
    float MousePositionDriftCoefficient() const { return mousePositionDriftCoefficient; }
    void SetMousePositionDriftCoefficient(float value) { mousePositionDriftCoefficient = value; }

    void AddGestureSymbol(DebugGestureSymbol symbol) { symbolDefinitions.push_back(std::move(symbol)); }
    void AddGestureSymbol(std::string name, std::vector<GestureDirection> directions);
    // The movement that counts as a stroke: a part of the shorter screen side.
    void RecalculateGestureThreshold();

    // The direction sector of a movement from the anchor to the pointer.
    static GestureDirection DirectionOf(Engine::Vector2 anchor, Engine::Vector2 pointer);

protected:
    void Start() override;
    void Update() override;

private:
    void Follow(Engine::Vector2 pointer);

    bool detectGestures = false;
    float baseGestureThreshold = 5;
    float mousePositionDriftCoefficient = 5;
    std::vector<DebugGestureSymbol> symbolDefinitions;
    std::vector<GestureDirection> movementDirectionsRecord;
    Engine::Vector2 mousePosition;
    float gestureThreshold = 0;
};

} // namespace Velmora
