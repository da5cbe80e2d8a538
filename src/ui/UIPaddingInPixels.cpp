/*
 * Turns the banner's padding into canvas units and shifts one edge of the rect, or its height, by
 * it. Each update first takes back the offset remembered from the last one, then measures the
 * canvas and screen again and remembers the new offset, so repeated updates don't add up.
 */
#include "ui/UIPaddingInPixels.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/native/DeviceDisplay.h"
#include "ui/AdBanner.h"
#include "ui/ScreenManager.h"

namespace Velmora {
namespace {

// NaN and infinity count as unknown too, which keeps them and a zero divisor out of the
// conversions.
bool IsKnown(float value) { return std::isfinite(value) && value > 0; }

} // namespace

void UIPaddingInPixels::UpdatePadding() {
    // The negated offset goes through the same switch that applied it, so mode must stay the same
    // between two updates.
    DoApplyPadding(-previousUiOffset.X, -previousUiOffset.Y);
    previousUiOffset = ApplyPadding();
}

float UIPaddingInPixels::GetPadding() const {
    if (AdBanner::Type() == BannerType::BigBanner)
        return bigBannerPadding;
    if (!adjustForAdaptiveBanners)
        return smallBannerPadding;
    const float scale = DeviceDisplay::nativeScaleFactor();
    // A 1080 pixel wide screen at scale 3 is 360 units wide, so a padding of 50 becomes 50 * 360 /
    // 320 = 56.25.
    return IsKnown(scale) ? smallBannerPadding * (DeviceDisplay::width() / scale / 320) : 0;
}

Engine::Vector2 UIPaddingInPixels::CanvasOffset(float padding, float nativeScaleFactor, float extent,
                                                Engine::Vector2 canvasSize) {
    if (!IsKnown(nativeScaleFactor) || !IsKnown(extent))
        return {};
    // The padding's share of the screen, applied to the canvas: 50 units at scale 3 on 1920 pixels
    // are 150 / 1920 = 0.078125, which on a canvas 1280 high gives 100.
    const float share = padding * nativeScaleFactor / extent;
    return {share * canvasSize.X, share * canvasSize.Y};
}

void UIPaddingInPixels::Start() {
    screenChanged = ScreenManager::Follow("UIPaddingInPixels", [this] { UpdatePadding(); });
}

Engine::Vector2 UIPaddingInPixels::ApplyPadding() {
    Engine::Vector2 canvasSize;
    if (auto* canvas = GetComponentInParent<Engine::UI::Canvas>()) {
        Engine::UI::Canvas& root = canvas->RootCanvas();
        // The layout is brought up to date before the root's size is read, as a screen change may
        // have just altered it.
        root.UpdateLayout();
        if (const auto* rootRect = root.GetComponent<Engine::UI::RectTransform>())
            canvasSize = {rootRect->GetRect().Width, rootRect->GetRect().Height};
    }
    const float extent = IsVertical() ? DeviceDisplay::height() : DeviceDisplay::width();
    const Engine::Vector2 offset = CanvasOffset(GetPadding(), DeviceDisplay::nativeScaleFactor(), extent, canvasSize);
    DoApplyPadding(offset.X, offset.Y);
    return offset;
}

// A positive amount moves an edge inwards, hence the minus for the top and right edges. Only the
// component along the mode's axis is used.
void UIPaddingInPixels::DoApplyPadding(float x, float y) {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    const Engine::Vector2 min = rect->OffsetMin();
    const Engine::Vector2 max = rect->OffsetMax();
    switch (mode) {
    case Mode::TopPadding: rect->SetOffsetMax({max.X, max.Y - y}); break;
    case Mode::LeftPadding: rect->SetOffsetMin({min.X + x, min.Y}); break;
    case Mode::BottomPadding: rect->SetOffsetMin({min.X, min.Y + y}); break;
    case Mode::RightPadding: rect->SetOffsetMax({max.X - x, max.Y}); break;
    case Mode::Height: rect->SetSizeDelta({rect->SizeDelta().X, rect->SizeDelta().Y + y}); break;
    }
}

bool UIPaddingInPixels::IsVertical() const {
    return mode == Mode::TopPadding || mode == Mode::BottomPadding || mode == Mode::Height;
}

} // namespace Velmora
