#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/PointerLayer.h"
#include "engine/ScreenOverlay.h"
#include "engine/Vector.h"

namespace Engine {
class Scene;
}

namespace Engine::UI {

// An interface drawn over the world in screen space. Its object needs a RectTransform: a root canvas (one with
// no canvas above it) covers the screen, at the scale its CanvasScaler gives; a canvas nested in another draws
// in place in its parent's hierarchy order, or at its own SortingOrder when it overrides sorting. Root canvases
// always draw by SortingOrder (hierarchy order among equals), and the pointer goes to the topmost graphic hit
// over all of them; the first root canvas in hierarchy order serves them all.
class Canvas : public Component, public PointerLayer, public ScreenOverlay {
public:
    bool OverrideSorting = false;
    int SortingOrder = 0;
    // A root canvas drawn behind the world (a table picture under the cards); it takes no pointer.
    bool BehindWorld = false;

    bool IsRoot() const;
    // The outermost active canvas this one lies in (itself when it is a root).
    Canvas& RootCanvas() const;
    // Screen pixels per canvas unit: the root's scaler's factor, 1 without a scaler.
    float ScaleFactor() const;

    // Lays the canvas out now when anything changed since its last layout (the frame's pass runs after Update).
    void UpdateLayout();
    void SetLayoutDirty() { layoutDirty = true; }
    // Every root canvas of the active scene, now.
    static void ForceUpdateCanvases();
    // The active root canvases of the scene in hierarchy order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    bool OnPointerPress(Vector2 position) override;
    void OnPointerDrag(Vector2 position) override;
    void OnPointerRelease(Vector2 position) override;
    void DrawOverlay(Graphics& graphics) override;
    void DrawUnderlay(Graphics& graphics) override;

protected:
    void LateUpdate() override { UpdateLayout(); }
    void OnEnable() override { SetLayoutDirty(); }

private:
    // The root canvases in drawing order when this one serves them, else none: those over the world, or those
    // behind it.
    std::vector<Canvas*> ServedRoots(bool behindWorld = false);
    GameObject* Hit(Vector2 position);
    void DrawRoots(Graphics& graphics, bool behindWorld);

    bool layoutDirty = true;
    Vector2 laidOutSize;
};

} // namespace Engine::UI
