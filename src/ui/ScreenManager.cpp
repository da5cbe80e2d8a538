/*
 * Watches the canvas size, orientation and dpi, and tells followers through ScreenChanged when one
 * of them differs from the last recorded value. Awake records the starting values, Start raises
 * the event once regardless, and after that a timed loop and the app's return to the foreground
 * trigger the comparison. The same component answers questions about physical screen size and
 * safe-area insets, reading the engine's safe area afresh for each inset query.
 */
#include "ui/ScreenManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/native/VMRScreen.h"
#include "ui/Approximately.h"

namespace Velmora {
namespace {

using Engine::Screen;
using Engine::ScreenOrientation;

// Also turns away NaN and infinity, so an unreported dpi cannot lead to a division by zero below.
bool IsKnown(float value) { return std::isfinite(value) && value > 0; }

float ScreenWidth() { return static_cast<float>(Screen::Width()); }

float ScreenHeight() { return static_cast<float>(Screen::Height()); }

} // namespace

bool ScreenManager::IsPortraitOrientation() const {
    // A square screen is not portrait here; IsLandscapeOrientation takes it through its >= test.
    if (ignoreEngineScreenOrientation)
        return Screen::Width() < Screen::Height();
    const ScreenOrientation reported = Screen::Orientation();
    return reported == ScreenOrientation::Portrait || reported == ScreenOrientation::PortraitUpsideDown ||
           reported == ScreenOrientation::Unknown;
}

bool ScreenManager::IsLandscapeOrientation() const {
    if (ignoreEngineScreenOrientation)
        return Screen::Width() >= Screen::Height();
    const ScreenOrientation reported = Screen::Orientation();
    return reported == ScreenOrientation::LandscapeLeft || reported == ScreenOrientation::LandscapeRight;
}

bool ScreenManager::IsWideScreen() const {
    return IsWideScreen(ScreenWidth(), ScreenHeight(), VMRScreen::dpi(), minWidescreenDiagonalInInches);
}

bool ScreenManager::IsWideForBigBanner() const {
    return IsWideForBigBanner(ScreenWidth(), VMRScreen::dpi(), minScreenWidthForBigBannerInInches);
}

bool ScreenManager::IsWideScreen(float width, float height, float dpi, float minDiagonalInInches) {
    if (!IsKnown(width) || !IsKnown(height) || !IsKnown(dpi))
        return false;
    // Compares squares, which spares the root: 600 by 800 pixels at 100 dpi gives 1,000,000 /
    // 10,000 = 100, a 10 inch diagonal, and passes a minimum of 7 (49).
    return (width * width + height * height) / (dpi * dpi) >= minDiagonalInInches * minDiagonalInInches;
}

bool ScreenManager::IsWideForBigBanner(float width, float dpi, float minWidthInInches) {
    if (!IsKnown(width) || !IsKnown(dpi))
        return false;
    return width / dpi >= minWidthInInches;
}

bool ScreenManager::HasTopSafeArea() { return GetTopSafeAreaOffset() > 0; }

float ScreenManager::GetTopSafeAreaOffset() {
    CacheSafeAreaValues();
    // The area's top edge is measured from the bottom of the screen: 2400 high with the edge at
    // 2300 leaves 100. Until a real area has been seen the answer is 0, so no inset is assumed.
    return safeAreaKnown ? ScreenHeight() - safeAreaMaxY : 0;
}

bool ScreenManager::HasBottomSafeArea() { return GetBottomSafeAreaOffset() > 0; }

float ScreenManager::GetBottomSafeAreaOffset() {
    CacheSafeAreaValues();
    return safeAreaMinY;
}

void ScreenManager::EnableAutoRotation() {
    Screen::SetRequestedOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotateAllowed(ScreenOrientation::LandscapeLeft, true);
    Screen::SetAutorotateAllowed(ScreenOrientation::LandscapeRight, true);
    Screen::SetAutorotateAllowed(ScreenOrientation::Portrait, true);
    // Upside down, a notch at the top would sit at the bottom.
    Screen::SetAutorotateAllowed(ScreenOrientation::PortraitUpsideDown, !HasTopSafeArea());
    Screen::SetRequestedOrientation(ScreenOrientation::AutoRotation);
}

void ScreenManager::CacheSafeAreaValues() {
    const Engine::Rect area = Screen::SafeArea();
    const float right = area.X + area.Width;
    const float top = area.Y + area.Height;
    // Some devices report an empty safe area for a while; the last real one stays in use.
    if (Approximately(area.X, 0) && Approximately(right, 0) && Approximately(area.Y, 0) && Approximately(top, 0))
        return;
    safeAreaMinY = area.Y;
    safeAreaMaxY = top;
    safeAreaKnown = true;
}

void ScreenManager::UpdateOrientationAndResolution() {
    // Collects the differences so that a rotation, which can alter size and orientation together,
    // raises a single event.
    bool changed = false;
    const Engine::Vector2 size = CanvasSize();
    if (!SameVector(size, previousCanvasSize)) {
        previousCanvasSize = size;
        changed = true;
    }
    const ScreenOrientation orientation = Screen::Orientation();
    // Unknown is skipped and not stored, so going from portrait to unknown and back is no change.
    if (orientation != ScreenOrientation::Unknown && orientation != previousOrientation) {
        previousOrientation = orientation;
        changed = true;
    }
    const float dpi = VMRScreen::dpi();
    if (!Approximately(dpi, previousScreenDpi)) {
        previousScreenDpi = dpi;
        changed = true;
    }
    if (changed)
        ScreenChanged.Raise();
}

Engine::Subscription ScreenManager::Follow(const char* follower, std::function<void()> handler) {
    // Without a manager the handler never runs and the caller gets an empty subscription.
    ScreenManager* manager = Instance();
    if (!manager) {
        Engine::Log::Error(std::string("[") + follower + "] No ScreenManager in the scene");
        return {};
    }
    Engine::Subscription subscription = manager->ScreenChanged.Add(handler);
    // Run straight away, so a follower that joins late is set up for the current screen and need
    // not wait for the next change.
    handler();
    return subscription;
}

void ScreenManager::Awake() {
    ComponentSingleton::Awake();
    // A canvas that is already assigned wins over the nearest one above this object.
    if (!canvas)
        canvas = GetComponentInParent<Engine::UI::Canvas>();
    canvasRect = canvas ? canvas->GetComponent<Engine::UI::RectTransform>() : nullptr;
    previousScreenDpi = VMRScreen::dpi();
    previousCanvasSize = CanvasSize();
    // A fixed starting value, not the reported one: an app that starts in landscape has its
    // orientation counted as a change at the first check.
    previousOrientation = ScreenOrientation::Portrait;
}

void ScreenManager::Start() { StartRoutine(RaiseFirstAndWatch()); }

void ScreenManager::OnApplicationPause(bool paused) {
    // Checks as soon as the app is back, without waiting for the next interval.
    if (!paused)
        UpdateOrientationAndResolution();
}

void ScreenManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        UpdateOrientationAndResolution();
}

Engine::Routine ScreenManager::RaiseFirstAndWatch() {
    ScreenChanged.Raise();
    StartRoutine(CheckEveryInterval());
    co_await Engine::NextFrame();
    // Decided one frame after the first event; on a smaller screen the rotation settings are left
    // untouched.
    if (IsWideScreen())
        EnableAutoRotation();
}

Engine::Routine ScreenManager::CheckEveryInterval() {
    for (;;) {
        // Waits before the first check, since RaiseFirstAndWatch has just raised the event.
        co_await Engine::WaitForSeconds(CheckInterval);
        UpdateOrientationAndResolution();
    }
}

Engine::Vector2 ScreenManager::CanvasSize() const {
    Engine::UI::RectTransform* rect = canvasRect.Get();
    // With no canvas rect the size is zero each time, so only orientation and dpi can signal a
    // change.
    if (!rect)
        return {};
    // The canvas lays itself out after Update; a screen resized this frame shows in its size at once.
    if (canvas)
        canvas->UpdateLayout();
    const Engine::Rect laidOut = rect->GetRect();
    return {laidOut.Width, laidOut.Height};
}

} // namespace Velmora
