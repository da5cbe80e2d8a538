#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace Velmora {

// Keeps its rect clear of the ad banner: moves one edge (or grows the height) by the banner's padding, converted
// from density-independent units to canvas units, again on every screen change, replacing what it applied
// before. An unknown screen size or density pads nothing.
class UIPaddingInPixels : public Engine::Component {
public:
    enum class Mode { TopPadding = 1, LeftPadding = 2, BottomPadding = 3, RightPadding = 4, Height = 5 };

    // Density-independent units.
    float smallBannerPadding = 0;
    float bigBannerPadding = 0;
    // Scales the small banner's padding with the screen's width over 320 units, as adaptive banners grow.
    bool adjustForAdaptiveBanners = false;
    Mode mode = Mode::BottomPadding;

    void UpdatePadding();
    // The padding in density-independent units for the current banner.
    float GetPadding() const;
    Engine::Vector2 PreviousUiOffset() const { return previousUiOffset; }

    // padding units in canvas units along both axes, for a screen extent in pixels along the mode's axis; zero
    // when the scale or the extent is unknown (0).
    static Engine::Vector2 CanvasOffset(float padding, float nativeScaleFactor, float extent,
                                        Engine::Vector2 canvasSize);

protected:
    void Start() override;
    void OnDestroy() override { screenChanged.Reset(); }

private:
    Engine::Vector2 ApplyPadding();
    void DoApplyPadding(float x, float y);
    bool IsVertical() const;

    Engine::Vector2 previousUiOffset;
    Engine::Subscription screenChanged;
};

} // namespace Velmora
