#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

// A line of a lines celebration: consecutive nodes (in the object's local space) bound its segments.
class Polyline : public Engine::Component {
public:
    std::vector<Engine::Vector3> nodes{{-3, 0, 0}, {3, 0, 0}};
};
