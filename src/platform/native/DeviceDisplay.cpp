/*
 * Reports the screen size as floats and derives the scale from the dpi: 320 dpi gives 2.0, 160 dpi
 * gives 1.0.
 */
#include "platform/native/DeviceDisplay.h"

#include "engine/SystemInfo.h"
#include "platform/native/VMRScreen.h"

namespace Velmora {

float DeviceDisplay::width() { return static_cast<float>(Engine::SystemInfo::ScreenWidth()); }

float DeviceDisplay::height() { return static_cast<float>(Engine::SystemInfo::ScreenHeight()); }

float DeviceDisplay::scaleFactor() { return VMRScreen::dpi() / 160.0f; }

} // namespace Velmora
