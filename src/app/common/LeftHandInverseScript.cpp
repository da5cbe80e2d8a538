/*
 * Mirrors a layout horizontally when left-handed mode flips. The base class applies the starting
 * state and subscribes to later changes, and each subclass supplies its own flip. No current side
 * is stored, so an extra Inverse call would leave the layout on the wrong side.
 */
#include "app/common/LeftHandInverseScript.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/Preferences.h"

using Solitaire::Persistence::Preferences;

void LeftHandInverseScript::Awake() {
    Preferences& preferences = Preferences::Instance();
    leftHandModeChanged = preferences.LeftHandModeChanged.Add([this] { Inverse(); });
    if (preferences.LeftHandMode())
        Inverse();
}

void AnchorAndPivotInverseScript::Inverse() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    // All four values are read before the first write, so no setter can affect one still to be
    // mirrored. A rect with anchors at 0 and position 20 ends with anchors at 1 and position -20.
    const Engine::Vector2 anchorMin = rect->AnchorMin();
    const Engine::Vector2 anchorMax = rect->AnchorMax();
    const Engine::Vector2 position = rect->AnchoredPosition();
    const Engine::Vector2 pivot = rect->Pivot();
    rect->SetAnchorMin({1 - anchorMin.X, anchorMin.Y});
    rect->SetAnchorMax({1 - anchorMax.X, anchorMax.Y});
    rect->SetAnchoredPosition({-position.X, position.Y});
    rect->SetPivot({1 - pivot.X, pivot.Y});
}

void SiblingInverseScript::Inverse() {
    Engine::GameObject& object = Object();
    const size_t count = object.ChildCount();
    // Each pass moves the current first child to slot count - i: A B C becomes B C A, then C B A.
    // With fewer than two children nothing moves.
    for (size_t i = 1; i < count; ++i)
        object.Child(0).SetSiblingIndex(count - i);
    Engine::UI::SetLayoutDirty(*this);
}

void XScaleInverseScript::Inverse() { Object().LocalScale = {Object().LocalScale[0] == 1 ? -1.0f : 1.0f, 1, 1}; }
