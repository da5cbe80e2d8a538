/*
 * Lays out and draws a scene's root canvases and sends the pointer to what it hits. ServedRoots
 * gives its list only to the first root in hierarchy order, so the scene is drawn and hit once,
 * not once per canvas. The list comes back laid out and sorted, and drawing and hit tests both
 * build their DrawList from it, which keeps the two in the same order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/EnabledComponents.h"
#include "engine/Graphics.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

bool Canvas::IsRoot() const {
    const GameObject* parent = Object().Parent();
    // The search starts at the parent, so the canvas cannot find itself.
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas& Canvas::RootCanvas() const {
    // Replaced by each active canvas further up, so the last one found is the outermost.
    Canvas* root = GetComponent<Canvas>();
    for (const GameObject* object = Object().Parent(); object; object = object->Parent())
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && object->ActiveInHierarchy())
            root = canvas;
    return *root;
}

float Canvas::ScaleFactor() const {
    const auto* scaler = RootCanvas().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsActiveAndEnabled())
        return 1;
    return scaler->ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

void Canvas::UpdateLayout() {
    if (!IsRoot()) {
        RootCanvas().UpdateLayout();
        return;
    }
    auto* transform = GetComponent<RectTransform>();
    if (!transform)
        return;
    // Layout works in canvas units: 1920 pixels at a scale of 2 are 960 units.
    const float scale = ScaleFactor();
    const Vector2 size{Screen::Width() / scale, Screen::Height() / scale};
    // The size is compared as well because a resized screen or a new scale factor does not set the
    // flag here.
    if (!layoutDirty && size == laidOutSize)
        return;
    laidOutSize = size;
    LayoutPass::Run(*transform, size);
    // Whatever the pass itself set is laid out already.
    layoutDirty = false;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* root : RootCanvases(Scene::Active()))
        root->UpdateLayout();
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots = EnabledComponents<Canvas>(scene);
    std::erase_if(roots, [](const Canvas* canvas) { return !canvas->IsRoot(); });
    return roots;
}

std::vector<Canvas*> Canvas::ServedRoots(bool behindWorld) {
    if (!IsRoot())
        return {};
    std::vector<Canvas*> roots = RootCanvases(Object().OwnerScene());
    // Inactive or disabled canvases are not in the list, so serving passes to the next root when
    // the first one is switched off.
    if (roots.empty() || roots.front() != this)
        return {};
    // Filtered only after the check above: the same canvas serves both layers, even if it belongs
    // to the other one itself.
    std::erase_if(roots, [behindWorld](const Canvas* root) { return root->BehindWorld != behindWorld; });
    for (Canvas* root : roots)
        root->UpdateLayout();
    // A stable sort keeps hierarchy order among equals: orders 0, 1, 0 draw as first, third,
    // second.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return roots;
}

GameObject* Canvas::Hit(Vector2 position) { return DrawList::Build(ServedRoots()).Raycast(position); }

bool Canvas::OnPointerPress(Vector2 position) {
    // Stops canvases that serve nothing, and a server with no roots over the world, from reporting
    // a press.
    if (ServedRoots().empty())
        return false;
    GameObject* hit = Hit(position);
    // A miss is passed on too, as null; only the return value tells the caller that nothing was
    // hit.
    EventSystem::Press(hit, position);
    return hit != nullptr;
}

void Canvas::OnPointerDrag(Vector2 position) { EventSystem::Drag(Hit(position), position); }

void Canvas::OnPointerRelease(Vector2 position) { EventSystem::Release(Hit(position), position); }

void Canvas::DrawOverlay(Graphics& graphics) { DrawRoots(graphics, false); }

void Canvas::DrawUnderlay(Graphics& graphics) { DrawRoots(graphics, true); }

void Canvas::DrawRoots(Graphics& graphics, bool behindWorld) {
    const std::vector<Canvas*> roots = ServedRoots(behindWorld);
    if (roots.empty())
        return;
    DrawList::Build(roots).Draw(graphics, graphics.Height());
}

} // namespace Engine::UI
