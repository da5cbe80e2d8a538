#pragma once

#include <functional>

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "platform/base/ComponentSingleton.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
} // namespace Engine::UI

namespace Velmora {

// Watches the screen for the layout: raises ScreenChanged once before the first frame, then whenever the canvas
// size, the reported orientation (an unknown report aside) or the density changed, checked every 0.3 s of game
// time and when the app comes back or regains focus. It also answers the orientation and size questions, and
// lets wide screens turn freely. A size or density of 0 is unknown: such a screen is never wide.
class ScreenManager : public ComponentSingleton<ScreenManager> {
public:
    static constexpr double CheckInterval = 0.3;

    // Judge the orientation from the screen's width and height, not from the device's report.
    bool ignoreEngineScreenOrientation = true;
    float minWidescreenDiagonalInInches = 1000;
    float minScreenWidthForBigBannerInInches = 1000;
    // The canvas to watch; the one above the component when unset.
    Engine::ObjectHandle<Engine::UI::Canvas> canvas;
    Engine::CallbackList<> ScreenChanged;

    bool IsPortraitOrientation() const;
    // A square screen is landscape.
    bool IsLandscapeOrientation() const;
    bool IsWideScreen() const;
    bool IsWideForBigBanner() const;
    // Insets in pixels, from the engine's safe area (the last one that was not empty).
    bool HasTopSafeArea();
    float GetTopSafeAreaOffset();
    bool HasBottomSafeArea();
    float GetBottomSafeAreaOffset();
    bool HasNoSafeAreaForSure() const { return false; }
    bool HasNoTopSafeAreaForSure() const { return false; }

    void EnableAutoRotation();
    // Keeps the safe area's bottom and top edges, unless the engine's safe area is all zeros.
    void CacheSafeAreaValues();
    // Raises ScreenChanged when the canvas size, the reported orientation or the density changed since the last
    // look.
    void UpdateOrientationAndResolution();

    // The questions on given facts (pixels, dots per inch, inches).
    static bool IsWideScreen(float width, float height, float dpi, float minDiagonalInInches);
    static bool IsWideForBigBanner(float width, float dpi, float minWidthInInches);

    // Subscribes handler to the manager's ScreenChanged and runs it once; without a manager, logs and does
    // neither.
    static Engine::Subscription Follow(const char* follower, std::function<void()> handler);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Engine::Routine RaiseFirstAndWatch();
    Engine::Routine CheckEveryInterval();
    Engine::Vector2 CanvasSize() const;

    Engine::ObjectHandle<Engine::UI::RectTransform> canvasRect;
    float previousScreenDpi = 0;
    Engine::Vector2 previousCanvasSize;
    Engine::ScreenOrientation previousOrientation = Engine::ScreenOrientation::Portrait;
    // Pixels from the bottom edge. Until a safe area is known the whole screen is safe, so the top edge is
    // read as the screen's.
    float safeAreaMinY = 0;
    float safeAreaMaxY = 0;
    bool safeAreaKnown = false;
};

} // namespace Velmora
