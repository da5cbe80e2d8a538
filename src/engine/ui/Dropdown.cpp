/*
 * Keeps a selected index within a list of strings and builds the open list from ordinary interface
 * objects on demand. Show creates two layers, a full-screen shield and the list above it, and Hide
 * tears both down along with their click subscriptions. The list handle alone tells whether the
 * dropdown is open. Value changes pass through SetValueWithoutNotify, which keeps the index in
 * range and the caption in step with it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// Above whatever the screens draw.
constexpr int ListSortingOrder = 30000;

} // namespace

void Dropdown::SetOptions(std::vector<std::string> value) {
    options = std::move(value);
    // Clamps the old index to the new options and refreshes the caption: index 4 becomes 1 when
    // only two options remain. No change is announced.
    SetValueWithoutNotify(this->value);
}

void Dropdown::SetValue(int newValue) {
    // Clamped before comparing, so an out-of-range request that lands on the current index raises
    // nothing.
    const int clamped = Clamped(newValue);
    if (clamped == value)
        return;
    SetValueWithoutNotify(clamped);
    OnValueChanged.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int newValue) {
    value = Clamped(newValue);
    ShowCaption();
}

// Does nothing when the list is already open, when no canvas lies above, or when there are no
// options.
void Dropdown::Show() {
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (IsExpanded() || !canvas || options.empty())
        return;
    // A clear layer over the whole screen that closes the list when pressed outside it.
    GameObject& shield = MakeLayer("Blocker", canvas->RootCanvas().Object(), ListSortingOrder - 1);
    shield.GetComponent<RectTransform>()->Stretch();
    // Invisible, but still needed: the raycast finds only graphics, so without an image the shield
    // would take no clicks.
    shield.AddComponent<Image>().Color = {0, 0, 0, 0};
    clicks.push_back(shield.AddComponent<Button>().OnClick.Add([this] { Hide(); }));
    blocker = shield;

    GameObject& shown = MakeLayer("Dropdown List", Object(), ListSortingOrder);
    auto& area = *shown.GetComponent<RectTransform>();
    // Anchored along the dropdown's bottom edge with the pivot at its own top, so the list is as
    // wide as the dropdown and hangs below it. Three options at the default height of 40 make it
    // 120 high.
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 0});
    area.SetPivot({0.5f, 1});
    area.SetSizeDelta({0, ItemHeight * options.size()});
    shown.AddComponent<Image>();
    const Label* caption = CaptionText.Get();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i), &shown);
        auto& itemArea = item.AddComponent<RectTransform>();
        itemArea.SetAnchorMin({0, 1});
        itemArea.SetAnchorMax({1, 1});
        itemArea.SetPivot({0.5f, 1});
        itemArea.SetSizeDelta({0, ItemHeight});
        // Rows are stacked downwards from the top of the list: at the default height, row 2 sits
        // at -80.
        itemArea.SetAnchoredPosition({0, -ItemHeight * i});
        auto& background = item.AddComponent<Image>();
        auto& button = item.AddComponent<Button>();
        button.TargetGraphic = &background;
        const int index = static_cast<int>(i);
        clicks.push_back(button.OnClick.Add([this, index] {
            Hide();
            SetValue(index);
        }));
        GameObject& text = GameObject::Create("Item Label", &item);
        text.AddComponent<RectTransform>().Stretch();
        auto& label = text.AddComponent<Label>();
        label.Color = {0, 0, 0, 1};
        label.SetAlignment(TextAnchor::MiddleLeft);
        if (caption) {
            label.SetFontSize(caption->FontSize());
            label.SetFont(caption->GetFont());
        }
        label.SetText(options[i]);
    }
    list = shown;
}

// Harmless when nothing is open: both handles are then empty and the loop skips them.
void Dropdown::Hide() {
    // Hidden at once: destroyed objects are only freed at the end of the frame.
    for (GameObject* layer : {list.Get(), blocker.Get()})
        if (layer) {
            layer->SetActive(false);
            layer->Destroy();
        }
    list = nullptr;
    blocker = nullptr;
    clicks.clear();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && Interactable())
        Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    ShowCaption();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The shield hangs under the root canvas, not under this object, so it would stay behind and
    // keep catching clicks if it were not removed here.
    Hide();
}

// With three options, 7 becomes 2 and -1 becomes 0. With no options the index is 0, which
// ShowCaption must not use to look up a string.
int Dropdown::Clamped(int newValue) const {
    return options.empty() ? 0 : std::clamp(newValue, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::ShowCaption() const {
    if (Label* caption = CaptionText.Get())
        caption->SetText(options.empty() ? "" : options[value]);
}

// Overriding the sorting gives the layer a place of its own in the DrawList. It also needs its own
// raycaster, since a nested canvas takes no hits through its parent's.
GameObject& Dropdown::MakeLayer(std::string name, GameObject& parent, int sortingOrder) {
    GameObject& layer = GameObject::Create(std::move(name), &parent);
    layer.AddComponent<RectTransform>();
    auto& canvas = layer.AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = sortingOrder;
    layer.AddComponent<GraphicRaycaster>();
    return layer;
}

} // namespace Engine::UI
