#pragma once

#include <cstdint>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/RectTransform.h"

enum class SafeAreaMode : uint8_t { None = 0, Top = 1, Right = 2, Bottom = 4, Left = 8 };

constexpr SafeAreaMode operator|(SafeAreaMode a, SafeAreaMode b) {
    return static_cast<SafeAreaMode>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

constexpr bool HasFlag(SafeAreaMode mode, SafeAreaMode flag) {
    return (static_cast<uint8_t>(mode) & static_cast<uint8_t>(flag)) != 0;
}

// Keeps its rect's chosen edges clear of notches and rounded corners, anchored to the screen's safe area; the
// other edges stay at the screen's edges.
class SafeArea : public Engine::Component {
public:
    SafeAreaMode mode = SafeAreaMode::None;

protected:
    void Start() override;

private:
    void OnScreenChanged();

    Engine::ObjectHandle<Engine::UI::RectTransform> rectTransform;
    Engine::Subscription screenChanged;
};
