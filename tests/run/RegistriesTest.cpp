/*
 * Takes heroes, machines, monsters and death texts through listing, death and clearing, and checks
 * the effects on unit counts, grid cells, pools and events. Registries places units on the grid
 * with chosen hit points; PooledRegistries adds pools that hand out copies of a template. A unit
 * has to be added to its manager before raising its OnDie has an effect there. The last test ends
 * whole battles and checks that the lists are emptied and the live pooled objects returned.
 */
#include "battle/hero/CombatHero.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/pickups/Pickups.h"
#include "battle/stats/CombatUnit.h"
#include "core/pools/DeathWordsPool.h"
#include "core/pools/MonsterPool.h"
#include "run/StageFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Registries : public run_test::StageFixture {
protected:
    // A hero unit standing in cell (x, y), with its own stats at hp of max.
    // The middle of cell (x, y), where a unit set into it stands.
    engine::Vec3 InCell(int x, int y) {
        const engine::Vec3 corner = grid->GetCellWorldPos(x, y, 0);
        // GetCellWorldPos gives the corner; 0.175 is half the side of a 0.35 cell.
        return {corner.x + 0.175f, corner.y + 0.175f, corner.z};
    }
    CombatHero& Hero(int x, int y, int hp = 100, int max = 100) {
        engine::GameObject& object = engine.ActiveScene().Create("Hero");
        object.GetTransform().SetPosition(InCell(x, y));
        auto& hero = object.AddComponent<CombatHero>();
        hero.CombatUnit = Unit(hp, max);
        // The helper takes the cell itself, so a test can tell whether a death freed it. Listing
        // the hero is left to the test.
        stage().GridCell.SetCellFalse(x, y, grid->ZPos());
        return hero;
    }
    CombatMachine& Machine(int x, int y, int hp = 100, int max = 100) {
        engine::GameObject& object = engine.ActiveScene().Create("Machine");
        object.GetTransform().SetPosition(InCell(x, y));
        auto& machine = object.AddComponent<CombatMachine>();
        machine.CombatUnit = Unit(hp, max);
        stage().GridCell.SetCellFalse(x, y, grid->ZPos());
        return machine;
    }
    std::unique_ptr<CombatUnit> Unit(int hp, int max) {
        auto unit =
            std::make_unique<CombatUnit>(CombatUnitData(DamageType::Physical, 1, max, 0, 0, 1, 1), random);
        // The missing points are dealt as damage: 50 of 100 means 50 damage. A unit of 0 of 0
        // takes none.
        if (hp < max)
            unit->TakeDamageBySelf(max - hp);
        return unit;
    }
};

TEST_F(Registries, AHerosDeathIsActedOnOnceFreesItsCellAndLowersTheCount) {
    CombatHero& a = Hero(5, 5);
    CombatHero& b = Hero(6, 5);
    int deaths = 0;
    engine::Subscription watch =
        stage().CombatHeroManager.OnHeroDie.Subscribe([&](CombatHero&) { ++deaths; });
    stage().CombatHeroManager.AddCombatHeroList(a);
    stage().CombatHeroManager.AddCombatHeroList(b);
    EXPECT_EQ(stage().Tec0EffectManager.HeroCount, 2);
    EXPECT_FALSE(stage().GridCell.IsPlaceableCell(5, 5, 0));
    a.OnDie.Raise(a);
    // The same death raised again must find nobody listening. Handled twice, it would bring deaths
    // to 2 and HeroCount to 0 although b still lives.
    a.OnDie.Raise(a);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(stage().Tec0EffectManager.HeroCount, 1);
    EXPECT_TRUE(stage().GridCell.IsPlaceableCell(5, 5, 0));
    // Reading a is still allowed here, because a destroyed object's memory stays until the end of
    // the frame.
    EXPECT_TRUE(a.Owner().IsDestroyed());
    EXPECT_EQ(stage().CombatHeroManager.CombatHeroList(), (std::vector<CombatHero*>{&b}));
    stage().CombatHeroManager.ClearCombatHeroList();
    EXPECT_EQ(stage().Tec0EffectManager.HeroCount, 0);
    EXPECT_FALSE(stage().GridCell.IsPlaceableCell(6, 5, 0)); // the war's clean-up resets the grid, not this
    b.OnDie.Raise(b);                                        // no longer watched
    EXPECT_EQ(deaths, 1);
}

TEST_F(Registries, TheWeakestUnitIsTheLowestShareTheEarlierOnTiesSkippingAZeroMaximum) {
    EXPECT_EQ(stage().CombatHeroManager.GetCombatHeroByHP(), nullptr);
    // A maximum of 0 gives no share to compare and would mean dividing by zero, so this hero is
    // passed over although it is listed first.
    CombatHero& empty = Hero(0, 0, 0, 0);
    CombatHero& first = Hero(1, 0, 50, 100);
    // 25 of 50 is the same half as 50 of 100. Comparing plain hit points would pick this hero;
    // comparing shares makes it a tie, which the earlier entry wins.
    CombatHero& second = Hero(2, 0, 25, 50);
    for (CombatHero* hero : {&empty, &first, &second})
        stage().CombatHeroManager.AddCombatHeroList(*hero);
    EXPECT_EQ(stage().CombatHeroManager.GetCombatHeroByHP(), &first);
    // 10 of 100 is a share of 0.1, which beats the halves from the last place in the list: order
    // matters only on ties.
    CombatHero& weaker = Hero(3, 0, 10, 100);
    stage().CombatHeroManager.AddCombatHeroList(weaker);
    EXPECT_EQ(stage().CombatHeroManager.GetCombatHeroByHP(), &weaker);

    // Both machines stand at one half, so the choice between them shows which of the two lists is
    // searched first.
    CombatMachine& player = Machine(4, 0, 50, 100);
    CombatMachine& map = Machine(5, 0, 50, 100);
    stage().CombatMachineManager.AddCombatMachineList(player);
    stage().CombatMachineManager.AddMapCombatMachineList(map);
    EXPECT_EQ(stage().CombatMachineManager.GetMachineByHP(), &player); // player machines first
    player.OnDie.Raise(player);
    EXPECT_EQ(stage().CombatMachineManager.GetMachineByHP(), &map); // only what is registered now
}

TEST_F(Registries, MapMachinesNeverCountButFreeTheirCell) {
    CombatMachine& player = Machine(1, 1);
    CombatMachine& map = Machine(2, 2);
    stage().CombatMachineManager.AddCombatMachineList(player);
    stage().CombatMachineManager.AddMapCombatMachineList(map);
    EXPECT_EQ(stage().Tec1EffectManager.MachineCount, 1);
    // The map machine didn't raise the count when listed, so its death must not lower it: a plain
    // decrement would give 0 here while the player's machine still stands.
    map.OnDie.Raise(map);
    EXPECT_EQ(stage().Tec1EffectManager.MachineCount, 1);
    EXPECT_TRUE(stage().GridCell.IsPlaceableCell(2, 2, 0));
    stage().CombatMachineManager.SetMachineInstalled();
    EXPECT_TRUE(player.IsInstalled);
    // Clearing also destroys the listed machine's object, besides setting the count to 0.
    stage().CombatMachineManager.ClearCombatMachineList();
    EXPECT_EQ(stage().Tec1EffectManager.MachineCount, 0);
    EXPECT_TRUE(player.Owner().IsDestroyed());
}

// The game scene's monster and death-text pools, on plain templates.
class PooledRegistries : public Registries {
protected:
    MonsterPool* monsterPool = nullptr;
    DeathWordsPool* wordsPool = nullptr;

    void SetUp() override {
        // The base set-up goes first, since game, which receives the pools below, comes from that
        // fixture.
        Registries::SetUp();
        engine::Scene& scene = engine.ActiveScene();
        engine::GameObject& monster = scene.Create("Monster");
        monster.AddComponent<CombatMonster>();
        // The template is switched off: it is there for the pool to copy, not to act as a monster
        // itself.
        monster.SetActive(false);
        monsterPool = &scene.Create("MonsterGoPool").AddComponent<MonsterPool>();
        // The pool needs its template before the first Get, so it is set here, ahead of any test.
        monsterPool->go = engine::Handle<const engine::GameObject>(&monster);
        game->monsterGoPool = monsterPool;
        engine::GameObject& words = scene.Create("DeathWords");
        words.AddComponent<DeathWords>();
        words.SetActive(false);
        wordsPool = &scene.Create("DeathWordsPool").AddComponent<DeathWordsPool>();
        wordsPool->go = engine::Handle<const engine::GameObject>(&words);
        game->deathWordsPool = wordsPool;
    }
    CombatMonster& ListedMonster() {
        // The cast starts the lookup of Get in GoPool, so that a Get declared in MonsterPool can't
        // hide the templated one.
        CombatMonster& monster = static_cast<GoPool&>(*monsterPool).Get<CombatMonster>();
        stage().MonsterManager.AddMonsterList(monster);
        return monster;
    }
    DeathWords& ListedWords() {
        DeathWords& words = static_cast<GoPool&>(*wordsPool).Get<DeathWords>();
        stage().DeathWordsManager.AddList(words);
        return words;
    }
};

TEST_F(PooledRegistries, AMonsterRemovedTwiceIsAnnouncedTwiceAndGoesBackToItsPoolOnce) {
    CombatMonster& monster = ListedMonster();
    int announced = 0;
    engine::Subscription watch =
        stage().MonsterManager.OnRemoveList.Subscribe([&](CombatMonster&) { ++announced; });
    stage().MonsterManager.RemoveMonsterList(monster);
    // The repeat is announced again but must not put the monster back again. Held twice by the
    // pool, one object would be handed to two users.
    EXPECT_NO_THROW(stage().MonsterManager.RemoveMonsterList(monster));
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(stage().MonsterManager.Count(), 0);
    EXPECT_EQ(monsterPool->CountInactive(), 1);
    // The first call empties the pool of its one returned monster, so the second has to yield a
    // different object.
    EXPECT_EQ(&ListedMonster(), &monster); // handed out again, and only once
    EXPECT_NE(&ListedMonster(), &monster);
}

TEST_F(PooledRegistries, ABattlesEndClearsItEvenWhenListedObjectsAreAlreadyGone) {
    struct Case {
        const char* ending;
        const char* event;
        RunPhase phase;
    };
    const Case cases[] = {{"a stage win", "Battle_Win", RunPhase::StageFinished},
                          {"the wall's fall", "War_Fail", RunPhase::NoRun}};
    Listen({"Battle_Win", "War_Fail"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        BeginPlainBattle();
        ListedMonster();
        // Of the two listed monsters the second is destroyed while still in the list, so the
        // clean-up meets both a live entry and a dead one.
        ListedMonster().Owner().Destroy();
        ListedWords();
        ListedWords().Owner().Destroy();
        // Counted after both monsters are taken. In the second round the one returned by the first
        // is in use again, so the expected rise is still exactly one.
        const int monstersKept = monsterPool->CountInactive();
        const int wordsKept = wordsPool->CountInactive();
        // Reading the events empties the record, which leaves only those of the ending for the
        // check below.
        Sent();
        if (c.phase == RunPhase::StageFinished)
            stage().WinBattle();
        else
            stage().FailBattle();
        // Time passes before the check, so a second ending event sent in this span would show up
        // too. An entry reads name:payload, here with an empty payload.
        Advance(0.2);
        EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(c.event) + ":"}));
        EXPECT_EQ(stage().Phase(), c.phase);
        EXPECT_EQ(stage().MonsterManager.Count(), 0);
        EXPECT_EQ(stage().DeathWordsManager.Count(), 0);
        EXPECT_EQ(monsterPool->CountInactive(), monstersKept + 1); // only the live ones go back
        EXPECT_EQ(wordsPool->CountInactive(), wordsKept + 1);
        // A win leaves the run going, so it is taken on to Prepare and then cleared before the
        // next case begins its own battle. A fall has already ended in NoRun.
        if (c.phase == RunPhase::StageFinished) {
            stageController.FinishBattle();
            EXPECT_EQ(stage().Phase(), RunPhase::Prepare);
            stage().ClearWar();
        }
    }
}

} // namespace
