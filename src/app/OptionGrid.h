#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

// Lays its active children out in rows of cells, as many a row as its width holds, the rows centred, and keeps
// its rect as tall as the rows (a picker's options inside a scroll view).
class OptionGrid : public Engine::Component {
public:
    Engine::Vector2 CellSize{100, 100};
    float Spacing = 12;

protected:
    void LateUpdate() override;
};
