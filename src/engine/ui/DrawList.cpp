/*
 * Flattens the object trees of the root canvases into one list of items, then draws that list from
 * back to front or searches it from the end for a hit. Build hands a Walk down each tree, gathers
 * items into batches, sorts the batches and joins them. Placement, clip, hittability and scale are
 * fixed at that point, so later layout changes show only in a newly built list, while meshes and
 * textures are asked for during Draw. Items point at their graphics without owning them, so a list
 * must not be used after a graphic is freed. Coordinates count up from the bottom until Draw flips
 * them.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/GuardedCall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VectorMath.h"

namespace Engine::UI {
namespace {

// The unit of sorting: items that share one sorting order and stay in the order in which they were
// visited.
struct Batch {
    int Order;
    std::vector<DrawList::Item> Items;
};

// What an object inherits from its ancestors. It is passed by value, so a change made for one
// subtree does not reach its siblings. Batch is an index, because the vector of batches can
// reallocate as nested canvases add to it.
struct Walk {
    Placement Place;
    std::optional<Rect> Clip;
    bool Blocked = false;
    bool CanvasHits = false;
    size_t Batch = 0;
    float ScaleFactor = 1;
};

// A canvas on the object (other than the root the walk started at) starts a canvas of its own: it takes hits
// only through a raycaster of its own, and draws at its own order when it overrides sorting. False when a
// disabled canvas hides the object.
bool EnterCanvas(const GameObject& object, Walk& walk, std::vector<Batch>& batches, bool isRoot) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (!canvas)
        return true;
    if (!isRoot) {
        if (!canvas->IsActiveAndEnabled())
            return false;
        if (canvas->OverrideSorting) {
            // From here the whole subtree goes to the new batch. A nested canvas that does not
            // override sorting keeps filling the batch of its parent.
            batches.push_back({canvas->SortingOrder, {}});
            walk.Batch = batches.size() - 1;
        }
    }
    const auto* raycaster = object.GetComponent<GraphicRaycaster>();
    walk.CanvasHits = raycaster && raycaster->IsActiveAndEnabled();
    // CanvasHits is set afresh by each canvas, but Blocked is only ever added to, so an enabled
    // raycaster further down cannot undo a disabled one above it.
    walk.Blocked = walk.Blocked || (raycaster && !raycaster->IsActiveAndEnabled());
    return true;
}

// Adds the object's own graphics first and then its children's, depth first, which puts children
// over their parent and later siblings over earlier ones.
void Visit(const GameObject& object, const RectTransform& transform, Walk walk, std::vector<Batch>& batches,
           bool isRoot) {
    if (!EnterCanvas(object, walk, batches, isRoot))
        return;
    const RectMask* mask = nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* graphic = dynamic_cast<Graphic*>(&component); graphic && graphic->IsActiveAndEnabled()) {
            batches[walk.Batch].Items.push_back(
                {graphic, walk.Place, walk.Clip, walk.CanvasHits && !walk.Blocked, walk.ScaleFactor});
        } else if (auto* found = dynamic_cast<RectMask*>(&component); found && found->IsActiveAndEnabled()) {
            mask = found;
        }
    }
    // Applied only after the object's own graphics were added, so a mask clips its descendants and
    // not the object it sits on. Nested masks narrow the clip to their common area.
    if (mask) {
        const Rect area = walk.Place.Apply(transform.GetRect());
        walk.Clip = walk.Clip ? Intersection(*walk.Clip, area) : area;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        if (!child.ActiveSelf())
            continue;
        // A child without a RectTransform is skipped together with everything below it.
        if (const auto* childTransform = child.GetComponent<RectTransform>()) {
            Walk inner = walk;
            inner.Place = walk.Place.Child(*childTransform);
            Visit(child, *childTransform, inner, batches, false);
        }
    }
}

} // namespace

DrawList DrawList::Build(std::span<Canvas* const> roots) {
    std::vector<Batch> batches;
    for (Canvas* root : roots) {
        const RectTransform* transform = root->GetComponent<RectTransform>();
        if (!transform)
            continue;
        batches.push_back({root->SortingOrder, {}});
        Walk walk{transform->WorldPlacement(), std::nullopt, false, false, batches.size() - 1, root->ScaleFactor()};
        Visit(root->Object(), *transform, walk, batches, true);
    }
    // The sort has to be stable: batches of equal order must keep the order of the roots and of
    // the hierarchy.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.Order < b.Order; });
    DrawList list;
    for (Batch& batch : batches)
        list.Items.insert(list.Items.end(), batch.Items.begin(), batch.Items.end());
    return list;
}

// Searches backwards, so the first match is the one drawn last. RaycastTarget and the rect are
// read now, while the placement and clip come from Build. A point outside the item's clip misses
// it even when it lies inside the rect.
GameObject* DrawList::Raycast(Vector2 point) const {
    for (auto item = Items.rbegin(); item != Items.rend(); ++item) {
        if (!item->Hittable || !item->Shown->RaycastTarget)
            continue;
        const RectTransform* transform = item->Shown->Transform();
        if (transform && Contains(item->Place.Apply(transform->GetRect()), point) &&
            (!item->Clip || Contains(*item->Clip, point)))
            return &item->Shown->Object();
    }
    return nullptr;
}

void DrawList::Draw(Graphics& graphics, int frameHeight) {
    // Mirrors the clip last given to graphics, so that it is set again only when it changes
    // between items. Both start as no clip.
    std::optional<Rect> clip;
    graphics.SetClipRect(std::nullopt);
    for (const Item& item : Items) {
        if (item.Clip && (item.Clip->Width <= 0 || item.Clip->Height <= 0))
            continue;
        if (item.Clip != clip) {
            clip = item.Clip;
            // The clip's Y becomes its distance from the top: in a frame 600 high, a clip with Y
            // 100 and height 50 starts at 600 - 100 - 50 = 450.
            graphics.SetClipRect(
                clip ? std::optional<Rect>({clip->X, frameHeight - clip->Y - clip->Height, clip->Width, clip->Height})
                     : std::nullopt);
        }
        // One mesh serves every item, so without clearing it the triangles of the previous item
        // would be drawn again.
        mesh.Clear();
        GuardedCall([&] { item.Shown->PopulateMesh(mesh, item.ScaleFactor); });
        if (mesh.Indices.empty())
            continue;
        for (ScreenVertex& vertex : mesh.Vertices) {
            const Vector2 placed = item.Place.Apply(vertex.Position);
            vertex.Position = {placed.X, frameHeight - placed.Y};
        }
        const std::shared_ptr<Texture> texture = item.Shown->MainTexture();
        // A zero or negative scale collapses or mirrors the corners, which a plain rectangle
        // cannot express, so such a quad goes out as triangles.
        if (mesh.IsSingleQuad() && item.Place.Scale.X > 0 && item.Place.Scale.Y > 0)
            DrawQuad(graphics, texture);
        else
            graphics.DrawGeometry(texture, mesh.Vertices, mesh.Indices);
    }
    graphics.SetClipRect(std::nullopt);
}

// Needs the four vertices of a single quad, already placed and flipped by Draw. The colour of the
// first vertex is used for the whole quad.
void DrawList::DrawQuad(Graphics& graphics, const std::shared_ptr<Texture>& texture) const {
    // AddQuad's corners: lower left, lower right, upper right, upper left; y now counts down.
    const ScreenVertex& lowerLeft = mesh.Vertices[0];
    const ScreenVertex& upperRight = mesh.Vertices[2];
    const ScreenVertex& upperLeft = mesh.Vertices[3];
    // The top-left corner combines the left X with the upper Y: corners at (10, 580) and (110,
    // 530) give a rect at (10, 530), 100 wide and 50 high.
    const Rect area{lowerLeft.Position.X, upperRight.Position.Y, upperRight.Position.X - lowerLeft.Position.X,
                    lowerLeft.Position.Y - upperRight.Position.Y};
    if (!texture) {
        graphics.FillRect(area, lowerLeft.Colour);
        return;
    }
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    // Scales the coordinates to texture pixels: on a texture 64 wide, U from 0.25 to 0.75 gives X
    // 16 and width 32.
    const Rect source{upperLeft.Uv.X * width, upperLeft.Uv.Y * height, (upperRight.Uv.X - upperLeft.Uv.X) * width,
                      (lowerLeft.Uv.Y - upperLeft.Uv.Y) * height};
    graphics.DrawTexture(texture, source, area, lowerLeft.Colour);
}

} // namespace Engine::UI
