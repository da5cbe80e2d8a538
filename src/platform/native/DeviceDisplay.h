#pragma once

namespace Velmora {

// The screen in pixels and its scale over a 160 dpi screen.
class DeviceDisplay {
public:
    static float width();
    static float height();
    static float scaleFactor();
    static float nativeScaleFactor() { return scaleFactor(); }
    static int statusBarHeightInPixels() { return 0; }
};

} // namespace Velmora
