/*
 * Reads screen insets and size through a Java object on Android, and computes them from the
 * engine's safe area when that fails. All native reads go through Read, which fetches the object
 * on first use and keeps it in static state. Failures travel as JavaException up to ScreenConfigs,
 * which turns them into the engine's values; the single getters let them through.
 */
#include "ui/ScreenConfigsProvider.h"

#include <cmath>

#include "engine/Screen.h"

namespace Velmora {
namespace {

// Halves to even, as the default rounding mode does.
int32_t Rounded(float pixels) { return static_cast<int32_t>(std::nearbyint(pixels)); }

} // namespace

NativeScreenConfigs ScreenConfigsProvider::ScreenConfigs() {
    try {
        NativeScreenConfigs configs;
        configs.topOffset = TopOffset();
        configs.rightOffset = Rightffset();
        configs.bottomOffset = BottomOffset();
        configs.leftOffset = LeftOffset();
        configs.width = Width();
        configs.height = Height();
        return configs;
    } catch (const Engine::JavaException&) {
        // One failed read discards the values already collected, so native and engine figures are
        // never mixed in one result.
        return DefaultScreenConfigs();
    }
}

NativeScreenConfigs ScreenConfigsProvider::DefaultScreenConfigs() {
    const Engine::Rect area = Engine::Screen::SafeArea();
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    // The area's Y counts from the bottom edge. On a screen 2400 high, an area with Y 60 and
    // height 2240 gives a bottom offset of 60 and a top offset of 2400 - 2300 = 100.
    return {
        .topOffset = Rounded(height - (area.Y + area.Height)),
        .rightOffset = Rounded(width - (area.X + area.Width)),
        .bottomOffset = Rounded(area.Y),
        .leftOffset = Rounded(area.X),
        .width = Rounded(width),
        .height = Rounded(height),
    };
}

int32_t ScreenConfigsProvider::TopOffset() { return Read("getTopOffset"); }

int32_t ScreenConfigsProvider::Rightffset() { return Read("getRightOffset"); }

int32_t ScreenConfigsProvider::BottomOffset() { return Read("getBottomOffset"); }

int32_t ScreenConfigsProvider::LeftOffset() { return Read("getLeftOffset"); }

int32_t ScreenConfigsProvider::Width() { return Read("getWidth"); }

int32_t ScreenConfigsProvider::Height() { return Read("getHeight"); }

Engine::Rect ScreenConfigsProvider::SafeArea() {
    const NativeScreenConfigs configs = ScreenConfigs();
    return {static_cast<float>(configs.leftOffset), static_cast<float>(configs.bottomOffset),
            static_cast<float>(configs.width - configs.leftOffset - configs.rightOffset),
            static_cast<float>(configs.height - configs.topOffset - configs.bottomOffset)};
}

void ScreenConfigsProvider::UnitTestCleanup() {
    // Both are reset together: with the flag left set, Read would not fetch again and would throw.
    AndroidSafeAreaGetterObject.reset();
    getterObtained = false;
}

int32_t ScreenConfigsProvider::Read(std::string_view method) {
    if (!getterObtained) {
        // Set before the call, so a failed attempt counts too and is not repeated on every read.
        getterObtained = true;
        try {
            AndroidSafeAreaGetterObject =
                Engine::JavaBridge::CallStatic(AndroidSafeAreaClass, "getInstance").AsObject();
        } catch (const Engine::JavaException&) {
            AndroidSafeAreaGetterObject.reset();
        }
    }
    // Throws the same type as a failing Java call, so the fallback in ScreenConfigs covers both
    // cases.
    if (!AndroidSafeAreaGetterObject)
        throw Engine::JavaException(std::string("java.lang.NullPointerException: no ") +
                                    std::string(AndroidSafeAreaClass) + " instance");
    return AndroidSafeAreaGetterObject->Call(method).AsInt();
}

} // namespace Velmora
