#pragma once

#include <cstdint>
#include <string_view>

#include "engine/JavaBridge.h"
#include "engine/Rect.h"
#include "ui/NativeScreenConfigs.h"

namespace Velmora {

// The safe-area insets in pixels, from the Android safe-area class, else from the engine's safe area. Read on
// the main thread.
class ScreenConfigsProvider {
public:
    static constexpr std::string_view AndroidSafeAreaClass = "com.AndroidSafeArea";

    // The six values of the safe-area object; the default configs when any read fails.
    static NativeScreenConfigs ScreenConfigs();
    // From the engine's safe area and the screen size, rounded to whole pixels (halves to even).
    static NativeScreenConfigs DefaultScreenConfigs();
    // One call each on the safe-area object; each throws Engine::JavaException when the class or the call fails.
    static int32_t TopOffset();
    static int32_t Rightffset();
    static int32_t BottomOffset();
    static int32_t LeftOffset();
    static int32_t Width();
    static int32_t Height();
    // The safe rectangle of ScreenConfigs, in pixels from the bottom-left corner.
    static Engine::Rect SafeArea();

    // Forgets the safe-area object, so the next read asks the class again.
    static void UnitTestCleanup();

private:
    static int32_t Read(std::string_view method);

    // Obtained once per process, on first use; null when "getInstance" failed, which fails every later read.
    static inline Engine::JavaObjectPtr AndroidSafeAreaGetterObject;
    static inline bool getterObtained = false;
};

} // namespace Velmora
