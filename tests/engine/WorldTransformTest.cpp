/*
 * Moves a turned card from a scaled parent to a turned one and checks that its world position,
 * angles and size stay the same while its local values are recomputed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/WorldTransform.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using testing::FloatNear;
using testing::Pointwise;

TEST(WorldTransformTest, ReparentingKeepsThePlaceTurnAndSizeInTheWorld) {
    Engine::Scene scene;
    GameObject& table = GameObject::Create("Table");
    table.LocalPosition = {10, 0, 5000};
    table.LocalScale = {2, 2, 1};
    GameObject& card = GameObject::Create("Card", &table);
    card.LocalPosition = {1, 1, -5};
    card.LocalRotation = {0, 180, 0};
    GameObject& celebration = GameObject::Create("Celebration");
    celebration.LocalPosition = {0, 4, 0};
    celebration.LocalRotation = {0, 90, 0};

    Engine::SetParentKeepingWorld(card, &celebration);

    EXPECT_EQ(card.Parent(), &celebration);
    // The table scales the offset: 10 + 2 * 1, 0 + 2 * 1 and 5000 - 5. Near 5000 neighbouring
    // floats lie about 0.0005 apart, hence the wider tolerance.
    EXPECT_THAT(Engine::WorldPosition(card), Pointwise(FloatNear(1e-3f), Vector3{12, 2, 4995}));
    EXPECT_THAT(Engine::WorldEulerAngles(card), Pointwise(FloatNear(1e-4f), Vector3{0, 180, 0}));
    // The table's scale has moved into the card, as the new parent does not supply it.
    EXPECT_THAT(card.LocalScale, Pointwise(FloatNear(1e-4f), Vector3{2, 2, 1}));
    EXPECT_THAT(Engine::InverseTransformPoint(celebration, Engine::WorldPosition(card)),
                Pointwise(FloatNear(1e-3f), card.LocalPosition));
}

} // namespace
