#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"

namespace Velmora {

// Pads one layout property of its rect by padding (canvas units) while the screen has an inset at the chosen
// edge, and takes the padding back when the inset goes away.
class IPhoneXCheck : public Engine::Component {
public:
    enum class Mode {
        Position = 0,
        PreferredHeight = 1,
        TopPadding = 2,
        BottomPadding = 3,
        LayoutGroupTopPadding = 4,
        LayoutGroupBottomPadding = 5,
        Height = 6,
        MinHeight = 7,
        Width = 8
    };
    // 0 is not a valid setting.
    enum class SafeArea { Top = 1, Bottom = 2 };

    Mode mode = Mode::Position;
    SafeArea safeArea = SafeArea::Top;
    float padding = 0;
    bool adjustmentEnabled = false;

    void CanvasChangedHandler();
    // Applies or takes back the padding as newValue says, when that differs from what is applied.
    void UpdateAdjustment(bool newValue);
    // Pads every active check in the scene that is not padded yet.
    static void ForceApply();

protected:
    void Start() override;
    void OnDestroy() override { screenChanged.Reset(); }
    // Changes the mode's property by offset; nothing without a rect transform.
    virtual void DoAdjustment(float paddingOffset);

private:
    bool NeedToApplyAdjustment() const;

    Engine::Subscription screenChanged;
};

} // namespace Velmora
