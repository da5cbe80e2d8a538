/*
 * Sends the won cards one by one to points spread along polylines. AnimateWin orders the cards by
 * depth, asks ComputeTargetPositions for one world point a card, then moves each card under this
 * object and starts its tweens with a growing delay. The points come from CollectLineSegments,
 * which flattens the lines into world segments, and SpreadOverSegments, which shares the cards out
 * by length.
 */
#include "board/AnimateToLinesScript.h"

#include <algorithm>
#include <cmath>

#include "board/Polyline.h"
#include "engine/Tween.h"
#include "engine/WorldTransform.h"

using Engine::GameObject;
using Engine::Tween;
using Engine::Vector3;

namespace {

constexpr float FirstCardZ = -300;
constexpr float CardZStep = 0.5f;
constexpr float FaceUpYaw = 180;
constexpr float FaceDownYaw = 0;

float Distance(const Vector3& a, const Vector3& b) { return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]); }

// Turns the card about the up axis from one world yaw to another, starting after delay.
void TurnTween(GameObject& card, float fromYaw, float toYaw, double delay, double seconds) {
    Tween::Value(card, fromYaw, toYaw, seconds, [&card](float yaw) {
        // The parent's yaw is read at each step, so the card keeps the wanted world yaw even under
        // a turning parent.
        const float parentYaw = card.Parent() ? Engine::WorldEulerAngles(*card.Parent())[1] : 0;
        card.LocalRotation[1] = yaw - parentYaw;
    }).SetDelay(delay);
}

} // namespace

void AnimateToLinesScript::AnimateWin(const std::vector<GameObject*>& cards) {
    std::vector<GameObject*> sorted = cards;
    // Lower z comes first, and the loop hands out rising z values in the same order, so the cards
    // keep their depth order; the stable sort preserves the given order among equals.
    std::stable_sort(sorted.begin(), sorted.end(), [](const GameObject* a, const GameObject* b) {
        return Engine::WorldPosition(*a)[2] < Engine::WorldPosition(*b)[2];
    });
    const std::vector<Vector3> targets = ComputeTargetPositions(sorted.size());
    double delay = startDelay;
    float z = FirstCardZ;
    for (size_t i = 0; i < sorted.size(); ++i) {
        GameObject& card = *sorted[i];
        // Advanced before use, so the first card lies at -299.5 and the second at -299.
        z += CardZStep;
        const Vector3 world = Engine::WorldPosition(card);
        Engine::SetWorldPosition(card, {world[0], world[1], z});
        // The card must be under this object before its move starts, because the target below is
        // expressed in this object's space.
        Engine::SetParentKeepingWorld(card, &Object());
        // Without lines the cards turn and shrink where they are.
        if (i < targets.size())
            Tween::LocalMove(card, Engine::InverseTransformPoint(Object(), targets[i]), moveDuration).SetDelay(delay);
        Tween::Scale(card, {cardScale, cardScale, 1}, moveDuration).SetDelay(delay);
        TurnTween(card, FaceUpYaw, FaceDownYaw, delay, moveDuration);
        // The second half turn starts as the first one ends, so the card finishes at the yaw it
        // started from.
        TurnTween(card, FaceDownYaw, FaceUpYaw, delay + moveDuration, moveDuration);
        delay += nextCardDelay;
    }
}

std::vector<Vector3> AnimateToLinesScript::ComputeTargetPositions(size_t objectCount) const {
    return SpreadOverSegments(CollectLineSegments(), objectCount);
}

std::vector<AnimateToLinesScript::Segment> AnimateToLinesScript::CollectLineSegments() const {
    std::vector<Segment> segments;
    for (const Polyline* line : Object().GetComponentsInChildren<Polyline>(true)) {
        const Engine::Matrix4 toWorld = Engine::LocalToWorldMatrix(line->Object());
        // A line of n nodes gives n - 1 segments; starting at 1 also makes lines with no node or
        // one node give none.
        for (size_t k = 1; k < line->nodes.size(); ++k)
            segments.push_back({toWorld.MultiplyPoint(line->nodes[k - 1]), toWorld.MultiplyPoint(line->nodes[k])});
    }
    return segments;
}

std::vector<Vector3> AnimateToLinesScript::SpreadOverSegments(const std::vector<Segment>& segments,
                                                              size_t objectCount) {
    std::vector<Vector3> points;
    if (segments.empty())
        return points;
    float total = 0;
    for (const Segment& segment : segments)
        total += Distance(segment.Start, segment.End);
    for (size_t s = 0; s < segments.size(); ++s) {
        const size_t remaining = objectCount - points.size();
        const bool last = s + 1 == segments.size();
        const float share = total > 0 ? Distance(segments[s].Start, segments[s].End) / total : 0;
        // Shares are rounded down and the last segment takes the rest, so the count always comes
        // out exact: lengths 3 and 1 with 10 objects give 7 and 3. If all lengths are zero, every
        // object goes to the last segment.
        const size_t count =
            last ? remaining : std::min(remaining, static_cast<size_t>(share * static_cast<float>(objectCount)));
        const Segment& segment = segments[s];
        for (size_t j = 0; j < count; ++j) {
            // Both ends are used, so three points lie at 0, 0.5 and 1; a lone point sits at the
            // start, which also avoids dividing by zero.
            const float along = count == 1 ? 0 : static_cast<float>(j) / static_cast<float>(count - 1);
            points.push_back({segment.Start[0] + (segment.End[0] - segment.Start[0]) * along,
                              segment.Start[1] + (segment.End[1] - segment.Start[1]) * along,
                              segment.Start[2] + (segment.End[2] - segment.Start[2]) * along});
        }
    }
    return points;
}
