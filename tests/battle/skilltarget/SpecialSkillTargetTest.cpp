/*
 * Checks how a SpecialSkillTarget turns scene objects into positions: Init reads the points in
 * Center and TS, and CenterPos and GetPos afterwards give what was read then. The points live in
 * the active scene of the fixture's engine, and the target is handed their addresses before Init.
 */
#include "battle/skilltarget/SpecialSkillTarget.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

namespace {

class SpecialSkillTargetTest : public ::testing::Test {
protected:
    engine::GameObject& Point(engine::Vec3 at) {
        engine::GameObject& o = engine.ActiveScene().Create("Point");
        o.GetTransform().SetPosition(at);
        return o;
    }
    engine::Engine engine;
};

TEST_F(SpecialSkillTargetTest, GroupsOutsideTwoToNineGiveGroupOne) {
    SpecialSkillTarget& target =
        engine.ActiveScene().Create("SpecialSkillTarget").AddComponent<SpecialSkillTarget>();
    target.Center = &Point({0.5f, -101, 0});
    // TS counts from zero and GetPos from one, so x = n + 1 names the group: TS[8] holds x = 9 and
    // answers GetPos(9).
    for (int n = 0; n < SpecialSkillTarget::kGroupCount; ++n)
        target.TS[n] = {&Point({float(n + 1), 1, 0}), &Point({float(n + 1), 2, 0})};
    target.TS[4].clear(); // group 5 has no points
    target.Init();

    EXPECT_FLOAT_EQ(target.CenterPos.x, 0.5f);
    EXPECT_FLOAT_EQ(target.CenterPos.y, -101);
    const std::pair<int, float> cases[] = {{0, 1}, {1, 1}, {2, 2}, {9, 9}, {10, 1}, {-3, 1}};
    for (auto [times, x] : cases) {
        SCOPED_TRACE(times);
        const std::vector<engine::Vec3>& points = target.GetPos(times);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_FLOAT_EQ(points[0].x, x);
        EXPECT_FLOAT_EQ(points[1].y, 2); // the group's order
    }
    EXPECT_TRUE(target.GetPos(5).empty());
}

TEST_F(SpecialSkillTargetTest, PositionsAreRecordedOnce) {
    SpecialSkillTarget& target =
        engine.ActiveScene().Create("SpecialSkillTarget").AddComponent<SpecialSkillTarget>();
    engine::GameObject& centre = Point({1, 2, 0});
    target.Center = &centre;
    target.Init();
    // The move comes after Init, so a CenterPos read live from the transform would give (5, 5)
    // here.
    centre.GetTransform().SetPosition({5, 5, 0});
    EXPECT_FLOAT_EQ(target.CenterPos.x, 1);
    EXPECT_FLOAT_EQ(target.CenterPos.y, 2);
}

} // namespace
