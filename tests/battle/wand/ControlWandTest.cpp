/*
 * Plays pointer input through the engine and checks what ControlWand does with it. During
 * preparation a press takes up a unit and a release puts it into a cell or back where it was; in
 * battle a tap moves the skill target marker instead. World points are turned into screen points
 * by the fixture's camera, frames are run so that the input is handled, and then the cells, the
 * held unit and the journal are examined. The last test calls a unit's jump to the marker
 * directly, without input.
 */
#include "battle/wand/ControlWand.h"

#include "battle/hero/HeroFixture.h"
#include "battle/machine/CombatMachine.h"
#include "battle/pickups/Pickups.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

class ControlWandTest : public HeroFixture {
protected:
    ControlWand* wand = nullptr;
    engine::Camera* camera = nullptr;

    // The camera exists and has its height before any test asks for a screen point, because Screen
    // goes through it. Tests start in Prepare; those about battle switch the mode themselves.
    void SetUp() override {
        HeroFixture::SetUp();
        engine::UiSystem::Install(engine);
        engine::GameObject& cameraObject = engine.ActiveScene().Create("MainCamera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, -101.5f, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetHalfHeight(6.2f);
        wand = &engine.ActiveScene().Create("ControlWand").AddComponent<ControlWand>();
        wand->Init();
        modes->GameMode = GameModes::Prepare;
    }
    engine::Input& In() { return engine::Input::Of(engine); }
    engine::Vec2 Screen(engine::Vec3 world) { return camera->WorldToScreen(world); }
    // Moves the cell's position by 0.175 on both axes and sets the depth to 0. Tests use the
    // result both as the place to press and as the x a placed hero should have.
    engine::Vec3 CellPoint(int x, int y) {
        const engine::Vec3 p = grid->GetCellWorldPos(x, y, 0);
        return {p.x + 0.175f, p.y + 0.175f, 0};
    }
    // Puts the hero into its cell directly, without the wand, so a test starts with an occupied
    // cell and no drag under way.
    CombatHero& Placed(int x, int y) {
        CombatHero& hero = Spawn(HeroOfClass(CombatHeroClass::ZhanShi));
        hero.DragableUnit->SetIntoCell(x, y, 0);
        return hero;
    }
    // Gives press, move and release a frame each, so the wand meets them one at a time. Both ends
    // are converted to screen points before the press.
    void Drag(engine::Vec3 from, engine::Vec3 to) {
        const engine::Vec2 a = Screen(from);
        const engine::Vec2 b = Screen(to);
        In().Press(a.x, a.y);
        engine.RunFrames(1);
        In().Move(b.x, b.y);
        engine.RunFrames(1);
        In().Release();
        engine.RunFrames(1);
    }
    // Reads the run's own cell table, so it shows whether a move really freed or took a cell and
    // not just where the hero stands.
    bool Free(int x, int y) { return Run().GridCell.IsPlaceableCell(x, y, 0); }
};

TEST_F(ControlWandTest, MovingAPlacedHeroFreesItsOldCellAndTakesTheNewOne) {
    CombatHero& hero = Placed(2, 3);
    ASSERT_FALSE(Free(2, 3));
    Drag(CellPoint(2, 3), CellPoint(5, 6));
    EXPECT_TRUE(Free(2, 3));
    EXPECT_FALSE(Free(5, 6));
    EXPECT_EQ(hero.DragableUnit->StayCell.x, 5);
    EXPECT_NEAR(hero.Owner().GetTransform().Position().x, CellPoint(5, 6).x, 1e-4f);
    // The drop point has depth 0, yet a placed hero stands at -3.
    EXPECT_FLOAT_EQ(hero.Owner().GetTransform().Position().z, -3);
    EXPECT_EQ(wand->DragableUnit.Get(), nullptr);
}

TEST_F(ControlWandTest, DroppingOnAnOccupiedCellOrOutsideSnapsBack) {
    CombatHero& hero = Placed(2, 3);
    Placed(4, 3);
    // The target is held by the second hero, so the first must return and its old cell must still
    // count as taken.
    Drag(CellPoint(2, 3), CellPoint(4, 3));
    EXPECT_EQ(hero.DragableUnit->StayCell.x, 2);
    EXPECT_FALSE(Free(2, 3));
    Drag(CellPoint(2, 3), {-3, -101, 0}); // left of the grid
    EXPECT_EQ(hero.DragableUnit->StayCell.x, 2);
    EXPECT_NEAR(hero.Owner().GetTransform().Position().x, CellPoint(2, 3).x, 1e-4f);
}

// Press and release reach the wand together. If it missed the release it would go on holding the
// hero, and the later press at cell 8, 8 would carry the hero there.
TEST_F(ControlWandTest, APressAndReleaseInOneFrameLetsGoAtOnce) {
    CombatHero& hero = Placed(2, 3);
    const engine::Vec2 at = Screen(CellPoint(2, 3));
    In().TapSameFrame(at.x, at.y);
    engine.RunFrames(1);
    EXPECT_EQ(wand->DragableUnit.Get(), nullptr);
    const engine::Vec2 far = Screen(CellPoint(8, 8));
    In().Press(far.x, far.y);
    engine.RunFrames(2);
    EXPECT_EQ(hero.DragableUnit->StayCell.x, 2); // it does not jump to the next press
}

TEST_F(ControlWandTest, ARefusedNewUnitLeavesEveryCellAsItWas) {
    CombatHero& hero = Spawn(HeroOfClass(CombatHeroClass::ZhanShi));
    engine::Handle<CombatHero> handle(hero);
    std::vector<bool> before;
    // Copies the state of each cell before the drag. Comparing whole lists catches a cell wrongly
    // freed as well as one wrongly taken.
    for (const auto& entry : Run().GridCell.GridCells())
        before.push_back(entry.free);
    // The callback holds a handle and not a reference, so it does nothing if the hero is already
    // gone when it runs.
    wand->SetDrag(*hero.DragableUnit.Get(), [handle] {
        if (CombatHero* h = handle.Get())
            h->Owner().Destroy();
    });
    In().Press(Screen(CellPoint(1, 1)).x, Screen(CellPoint(1, 1)).y);
    engine.RunFrames(1);
    In().Release();
    engine.RunFrames(1);
    std::vector<bool> after;
    for (const auto& entry : Run().GridCell.GridCells())
        after.push_back(entry.free);
    EXPECT_EQ(after, before);
    EXPECT_EQ(wand->DragableUnit.Get(), nullptr);
}

TEST_F(ControlWandTest, InBattleATapMovesOnlyTheMarkerKeepingItsDepth) {
    CombatHero& hero = Placed(2, 3);
    modes->GameMode = GameModes::Playing;
    // A depth of 0.5 differs from the tapped point's 0, so a marker that took over the whole point
    // would be noticed.
    Game::SkillTarget().GetTransform().SetPosition({0, -101, 0.5f});
    // The tap lands on the placed hero on purpose: in battle it must not be picked up.
    const engine::Vec2 at = Screen(CellPoint(2, 3));
    In().Tap(at.x, at.y);
    engine.RunFrames(3);
    const engine::Vec3 marker = Game::SkillTarget().GetTransform().Position();
    EXPECT_NEAR(marker.x, CellPoint(2, 3).x, 1e-3f);
    EXPECT_NEAR(marker.y, CellPoint(2, 3).y, 1e-3f);
    EXPECT_FLOAT_EQ(marker.z, 0.5f);
    EXPECT_EQ(wand->DragableUnit.Get(), nullptr);
    (void)hero;
}

TEST_F(ControlWandTest, PreparationTapsDoNotMoveTheMarker) {
    const engine::Vec3 before = Game::SkillTarget().GetTransform().Position();
    const engine::Vec2 at = Screen(CellPoint(7, 7));
    In().Tap(at.x, at.y);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(Game::SkillTarget().GetTransform().Position().x, before.x);
}

TEST_F(ControlWandTest, APreparationTapKeepsAPickupAndAnnouncesIt) {
    engine::GameObject& coinObject = engine.ActiveScene().Create("Coin");
    coinObject.SetTag("Coin");
    coinObject.SetLayer(GameLayers::Pickup);
    coinObject.GetTransform().SetPosition(CellPoint(3, 3));
    coinObject.AddComponent<engine::CircleCollider>(0.2f);
    Coin& coin = coinObject.AddComponent<Coin>();
    // Listens for the unit event as well, so the exact comparison below also proves that the tap
    // was not taken for a click on a unit. An entry is the event name, a colon and the payload,
    // which is empty here.
    Listen({"Coin_PickUp", "CombatHero_Click"});
    const engine::Vec2 at = Screen(CellPoint(3, 3));
    In().Tap(at.x, at.y);
    engine.RunFrames(3);
    EXPECT_EQ(wand->Coin.Get(), &coin);
    EXPECT_EQ(*journal, (std::vector<std::string>{"Coin_PickUp:"}));
}

TEST_F(ControlWandTest, APreparationTapOnAnInstalledMachineTakesNothingUnderIt) {
    engine::GameObject& coinObject = engine.ActiveScene().Create("Coin");
    coinObject.SetTag("Coin");
    coinObject.SetLayer(GameLayers::Pickup);
    coinObject.GetTransform().SetPosition(CellPoint(3, 3));
    coinObject.AddComponent<engine::CircleCollider>(0.2f);
    coinObject.AddComponent<Coin>();
    // The machine lies in front of the coin, so the tap meets it first.
    engine::GameObject& machineObject = engine.ActiveScene().Create("Machine");
    machineObject.SetTag("Machine");
    machineObject.SetLayer(GameLayers::MachineBody);
    const engine::Vec3 at = CellPoint(3, 3);
    machineObject.GetTransform().SetPosition({at.x, at.y, -1});
    machineObject.AddComponent<engine::BoxCollider>(engine::Vec2{0.3f, 0.3f});
    auto& machine = machineObject.AddComponent<CombatMachine>();
    machine.DragableUnit = &machineObject.AddComponent<DragableUnit>();
    // This flag alone decides between the two halves of the test; the position and the colliders
    // stay the same.
    machine.IsInstalled = true;
    Listen({"Coin_PickUp", "CombatHero_Click"});
    const engine::Vec2 screen = Screen(at);
    In().Tap(screen.x, screen.y);
    engine.RunFrames(3);
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(wand->Coin.Get(), nullptr);
    EXPECT_EQ(wand->DragableUnit.Get(), nullptr);

    machine.IsInstalled = false; // not yet installed: the tap takes it up
    In().Press(screen.x, screen.y);
    engine.RunFrames(1);
    EXPECT_EQ(wand->DragableUnit.Get(), machine.DragableUnit.Get());
    // The journal was empty until this press, so its first entry comes from taking up the machine.
    EXPECT_EQ(journal->front(), "CombatHero_Click:");
    In().Release();
    engine.RunFrames(1);
}

TEST_F(ControlWandTest, FeiJiangJumpsIntoTheMarkersCellOrSaysTip20) {
    CombatHero& hero = Placed(2, 3);
    Placed(6, 6);
    Listen({"showTips"});
    // The marker points at the second hero's cell, so the jump is refused: tip 20 is sent and the
    // hero stays in column 2.
    Game::SkillTarget().GetTransform().SetPosition(CellPoint(6, 6));
    hero.DragableUnit->SkillSetIntoTargetCell();
    EXPECT_EQ(*journal, (std::vector<std::string>{"showTips:20"}));
    EXPECT_EQ(hero.DragableUnit->StayCell.x, 2);
    // Now the marker's cell is free, so the same call moves the hero and gives up its old cell.
    Game::SkillTarget().GetTransform().SetPosition(CellPoint(9, 9));
    hero.DragableUnit->SkillSetIntoTargetCell();
    EXPECT_EQ(hero.DragableUnit->StayCell.x, 9);
    EXPECT_TRUE(Free(2, 3));
    EXPECT_FALSE(Free(9, 9));
}

} // namespace
} // namespace battle_test
