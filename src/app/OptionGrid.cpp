/*
 * Places the active children anew in each late update, so options added, hidden or resized need no
 * call to the grid.
 */
#include "app/OptionGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void OptionGrid::LateUpdate() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    std::vector<Engine::UI::RectTransform*> cells;
    for (size_t i = 0; i < Object().ChildCount(); ++i)
        if (Engine::GameObject& child = Object().Child(i); child.ActiveSelf())
            if (auto* cell = child.GetComponent<Engine::UI::RectTransform>())
                cells.push_back(cell);
    const float width = rect->GetRect().Width;
    // A row of n cells has only n - 1 gaps, hence the extra Spacing: with the defaults a width of
    // 324 gives 336 / 112 = 3 columns. A narrower rect than one cell still gets one.
    const int columns = std::max(1, static_cast<int>(std::floor((width + Spacing) / (CellSize.X + Spacing))));
    const int used = std::min(columns, std::max(1, static_cast<int>(cells.size())));
    // Centres the columns in use; a part-filled last row starts at the same left edge.
    const float left = (width - (used * CellSize.X + (used - 1) * Spacing)) / 2;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        cells[i]->SetAnchorMin({0, 1});
        cells[i]->SetAnchorMax({0, 1});
        cells[i]->SetPivot({0, 1});
        cells[i]->SetSizeDelta(CellSize);
        cells[i]->SetAnchoredPosition(
            {left + column * (CellSize.X + Spacing), -Spacing - row * (CellSize.Y + Spacing)});
    }
    // Rounds up: 5 cells in 3 columns make 2 rows and a height of 12 + 2 * 112 = 236.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const float height = Spacing + rows * (CellSize.Y + Spacing);
    if (rect->SizeDelta().Y != height)
        rect->SetSizeDelta({rect->SizeDelta().X, height});
}
