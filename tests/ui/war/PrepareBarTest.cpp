// The prepare bar and its draggable hero and machine cards over the shipped page_war template, on a run
// state with the shipped design data; a card's spawn is recorded by the test's drag trigger.
#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/messaging/ObjectBag.h"
#include "core/views/DragableUI.h"
#include "core/views/View.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Scene.h"
#include "engine/base/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "run/StageFixture.h"
#include "run/shops/PubCard.h"
#include "support/Files.h"
#include "support/PlayedSounds.h"
#include "ui/war/Prefab_StageHero.h"
#include "ui/war/Prefab_StageMachine.h"
#include "ui/war/View_BuyHeroWin.h"
#include "ui/war/View_CardField.h"
#include "ui/war/View_Prepare.h"
#include "ui/war/View_StageHeroField.h"
#include "ui/war/View_StageMachineField.h"
#include "ui/war/View_TecField.h"
#include "ui/war/View_UnlockTecWin.h"
#include "ui/war/View_UpgradeTecField.h"
#include "ui/war/View_UpgradeTecWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using AOT::Views::View;

// page_war instanced (active) over a run in Prepare; tips, sounds and the cards' spawns are recorded.
class PrepareBarTest : public run_test::StageFixture {
protected:
    // The registry gets a raw pointer to this catalog, so it has to stay alive as long as
    // templates are read and instanced.
    std::unique_ptr<engine::SpriteCatalog> catalog;
    engine::ComponentRegistry registry;
    // Belongs to the scene and not to the fixture. A test that destroys the page sets this to null
    // afterwards.
    engine::GameObject* page = nullptr;
    std::vector<std::string> calls;
    std::vector<int> tips;

    // One request for a unit: the card's index, where the pointer was, and the callback that frees
    // the card again when the drop is refused. Machine cards pass an empty reset, so test it
    // before calling it.
    struct Spawn {
        int index;
        engine::Vec2 at;
        std::function<void()> reset;
    };
    std::vector<Spawn> spawns;
    // Read by the cards through a callback at the time they ask, so a test may change it after a
    // card is made.
    bool limit = false;
    // Counts the cards' drag callback, which the bar uses to collapse the shop.
    int draggings = 0;

    void SetUp() override {
        StageFixture::SetUp();
        timer->SetEnabled(false);
        BeginPlainRun();
        // The same asset list feeds the sprite catalog and the resource lookup, so both know the
        // same names.
        const std::string assets = engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json");
        catalog = std::make_unique<engine::SpriteCatalog>(engine::SpriteCatalog::FromAssetsJson(assets));
        auto& resource = static_cast<::Resource&>(Game::Resource());
        resource.ReadAssetNames(assets);
        resource.Init();
        // Both sets of component kinds go into the registry before the template is read with it;
        // the page's controls and its views come from different sets.
        engine::RegisterUiComponents(registry, catalog.get());
        AOT::Views::RegisterViewComponents(registry);
        const auto screen = engine::ObjectTemplate::FromText(
            engine::testing_support::ReadFile(shipped::DataRoot() / "templates" / "ui" / "page_war.json"),
            "page_war.json", registry);
        page = &engine.ActiveScene().Instantiate(screen.Root());
        // The page is built hidden, so the instance is switched on by hand.
        page->SetActive(true);
        // One source per sound the bar plays, named by the sound, so the recorder tells them apart.
        ::AudioManager& audio = Game::AudioManager();
        for (const char* name : {"Click", "WarDrum2"})
            audio.Sounds[name] = engine::Handle<engine::AudioSource>(
                &engine.ActiveScene().Create(name).AddComponent<engine::AudioSource>(name, false));
        // Here the tip is kept as the number in the event's first argument, which the tests
        // compare with 22 and 24.
        Game::RegEvent(GameEvents::showTips,
                       [this](const AOT::Utls::ObjectBag& bag) { tips.push_back(bag.Get<int>(0)); });
        Played();
    }

    View& Prepare() { return page->GetComponent<View>()->Get<View>("view_prepare"); }
    View& Field(const char* name) { return Prepare().Get<View>(name); }
    engine::GameObject& Object(View& view, const char* name) { return view.GetObject(name); }
    std::string Read(View& view, const char* name) { return view.Get<engine::Text>(name).GetText(); }
    bool Active(View& view, const char* name) { return view.GetObject(name).ActiveSelf(); }

    std::vector<std::string> Played() { return engine::testing_support::TakePlayedSounds(engine); }
    std::function<void()> Record(std::string name) {
        return [this, name = std::move(name)] { calls.push_back(name); };
    }

    // A copy of a card template under its list's content, as the list makes it.
    View& CardCopy(const char* field, const char* prefab) {
        View& templ = Field(field).Get<View>(prefab);
        engine::GameObject& copy = engine.ActiveScene().Instantiate(templ.Owner(), templ.Owner().Parent());
        copy.SetActive(true);
        return *copy.GetComponent<View>();
    }
    engine::ScrollView& Scroll(const char* field, const char* scroll) {
        return Field(field).Get<engine::ScrollView>(scroll);
    }
    // Stands in for the field's trigger: nothing is spawned, the request is just noted, so no
    // battle field is needed. The reset is moved into the record, and a test calls it to play the
    // refused drop.
    Prefab_StageHero::Trigger Recorder() {
        return [this](int index, const engine::PointerData& data, std::function<void()> reset) {
            spawns.push_back({index, data.position, std::move(reset)});
        };
    }
    // The returned pointer owns the wrapper and not the scene object. A test that makes several
    // cards calls Destroy() on each, or the copies pile up in the list. Clicks land in calls as
    // the hero's id.
    std::unique_ptr<Prefab_StageHero> HeroCard(int heroId = 102, int index = 3) {
        return std::make_unique<Prefab_StageHero>(
            &CardCopy("view_stageHeroField", "prefab_stageHero"), index, heroId, Recorder(),
            [this] { return limit; }, [this] { ++draggings; },
            [this](int id) { calls.push_back(std::to_string(id)); },
            &Scroll("view_stageHeroField", "scroll_stageHeroField"));
    }
    // The same set-up as for the hero card, with the machine list's template and scroll view.
    std::unique_ptr<Prefab_StageMachine> MachineCard(int machineId = 1, int index = 0) {
        return std::make_unique<Prefab_StageMachine>(
            &CardCopy("view_stageMachineField", "prefab_stageMachine"), index, machineId, Recorder(),
            [this] { return limit; }, [this] { ++draggings; },
            [this](int id) { calls.push_back(std::to_string(id)); },
            &Scroll("view_stageMachineField", "scroll_stageMachineField"));
    }
    // One drag step of a press at (500, 300) now at press + (dx, dy).
    static void Step(const View& card, float dx, float dy, engine::Vec2 delta = {}) {
        const engine::PointerData data{{500 + dx, 300 + dy}, {500, 300}, delta, 0};
        card.Owner().GetComponent<DragableUI>()->OnDrag(data);
    }
    static void End(const View& card) {
        card.Owner().GetComponent<DragableUI>()->OnEndDrag(
            engine::PointerData{{500, 300}, {500, 300}, {}, 0});
    }
};

TEST_F(PrepareBarTest, AFirstStepClassifiesThePullOnceByCardKind) {
    // The rule behind the numbers: below 50 on both axes nothing is decided. From 50 on the pull
    // is settled, and it is the spawning kind just beyond 50 on the card's own axis, up for a hero
    // and right for a machine. So (0, 50) on a hero gives 2 and (0, 51) gives 1. The own axis wins
    // over the other: (60, 200) on a machine is still 1.
    const struct {
        float dx, dy;
        bool machine;
        int direction; // None 0, Up or Right 1, Other 2
    } cases[] = {
        {49, 49, false, 0}, {0, 50, false, 2},  {0, 51, false, 1},  {-49, -49, false, 0}, {0, -51, false, 2},
        {50, 0, false, 2},  {51, 60, false, 1}, {51, 0, true, 1},   {50, 0, true, 2},     {0, 51, true, 2},
        {-51, 0, true, 2},  {49, -49, true, 0}, {60, 200, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (c.machine ? " machine" : " hero"));
        spawns.clear();
        if (c.machine) {
            // Gives the run some coins, so an empty spawn list is not down to an empty purse.
            stage().StageCoinManager.CoinCount = 1000;
            auto card = MachineCard();
            Step(card->GetView(), c.dx, c.dy);
            // The two card classes are compared by number, so one table serves both.
            EXPECT_EQ(static_cast<int>(card->Direction()), c.direction);
            card->Destroy();
        } else {
            auto card = HeroCard();
            Step(card->GetView(), c.dx, c.dy);
            EXPECT_EQ(static_cast<int>(card->Direction()), c.direction);
            card->Destroy();
        }
        EXPECT_TRUE(spawns.empty()) << "the classifying step spawns nothing";
    }
}

TEST_F(PrepareBarTest, AHeroCardSpawnsOnTheStepAfterUpThenWaitsForItsReset) {
    stage().StageHeroManager.AddStageHeroList(102);
    auto card = HeroCard(102, 3);
    const View& view = card->GetView();
    auto log = engine::LogCapture::Start();
    // The first step settles the direction as Up and stops there; the spawn waits for the next
    // step.
    Step(view, 0, 51);
    EXPECT_TRUE(spawns.empty());
    Step(view, 5, 120);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].index, 3);
    // The trigger gets the pointer's current place and not the press: 500 + 5 and 300 + 120.
    EXPECT_EQ(spawns[0].at.x, 505);
    EXPECT_EQ(spawns[0].at.y, 420);
    EXPECT_EQ(draggings, 1);
    Step(view, 5, 200);
    EXPECT_EQ(spawns.size(), 1u) << "a triggered card spawns nothing more";
    // The log line carries the direction as it was when the step began: None for the classifying
    // step, Up for the two after it.
    EXPECT_EQ(log->Count(engine::LogLevel::Debug, "None:isBeginDrag=False"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Debug, "Up:isBeginDrag=False"), 2);

    // The reset frees the card but keeps the direction. The same drag, still held, spawns again on
    // its next step without being classified anew.
    spawns[0].reset(); // the drop was refused
    EXPECT_FALSE(card->isTrigger);
    Step(view, 5, 210);
    EXPECT_EQ(spawns.size(), 2u);
    // The end of the drag clears the direction, so the next pull is judged from its own start.
    End(view);
    EXPECT_EQ(card->Direction(), Prefab_StageHero::DragDirection::None);
    EXPECT_TRUE(tips.empty());
}

TEST_F(PrepareBarTest, ASidewaysStartNeverBecomesUp) {
    auto card = HeroCard();
    Step(card->GetView(), 60, 0);
    // The pointer is now far above the press, but the direction was settled by the first step and
    // holds until the drag ends.
    Step(card->GetView(), 60, 300);
    Step(card->GetView(), 0, 400);
    EXPECT_EQ(card->Direction(), Prefab_StageHero::DragDirection::Other);
    EXPECT_TRUE(spawns.empty());
}

TEST_F(PrepareBarTest, AtTheHeroLimitEveryUpStepAnnouncesTip22AndNothingSpawns) {
    stage().StageHeroManager.AddStageHeroList(102);
    limit = true;
    auto card = HeroCard();
    // Four steps give three tips: the first one classifies in silence and each of the others asks
    // for a unit and is refused. The refusal does not lock the card, or there would be one tip.
    for (int step = 0; step < 4; ++step)
        Step(card->GetView(), 0, 60.0f + static_cast<float>(step));
    EXPECT_EQ(tips, (std::vector<int>{22, 22, 22}));
    EXPECT_TRUE(spawns.empty());
    // The drag callback belongs to a spawn, so a refused pull leaves the shop open.
    EXPECT_EQ(draggings, 0);
}

TEST_F(PrepareBarTest, TheCardStatusSetsTheBadgesAndBlocksSpawning) {
    stage().StageHeroManager.AddStageHeroList(102);
    StageHero& hero = *stage().StageHeroManager.GetStageHero(102);
    const struct {
        StageCardStatus status;
        bool blocked, battle, death;
    } cases[] = {
        {StageCardStatus::Battle, true, true, false},
        {StageCardStatus::Death, true, false, true},
        {StageCardStatus::Idle, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        spawns.clear();
        tips.clear();
        // Set before the card is filled, because the badges and the lock are taken from the entry
        // by SetStageCard.
        hero.StageCardStatus = c.status;
        auto card = HeroCard();
        card->SetStageCard(hero);
        View& view = card->GetView();
        EXPECT_EQ(card->isTrigger, c.blocked);
        EXPECT_EQ(Active(view, "status_battle"), c.battle);
        EXPECT_EQ(Active(view, "status_death"), c.death);
        // The first step classifies, the second spawns if the card is free, and the third finds it
        // triggered. Hence one spawn for Idle and none for a blocked card.
        for (int step = 0; step < 3; ++step)
            Step(view, 0, 80);
        EXPECT_EQ(spawns.size(), c.blocked ? 0u : 1u);
        // A blocked card stays silent; the tip is kept for the hero limit.
        EXPECT_TRUE(tips.empty());
        card->Destroy();
    }
}

TEST_F(PrepareBarTest, AHeroCardShowsTheRosterEntry) {
    stage().StageHeroManager.AddStageHeroList(102);
    StageHero& hero = *stage().StageHeroManager.GetStageHero(102);
    // The five numbers differ from each other, so two swapped texts cannot cancel out.
    hero.Star = 2;
    hero.Num = 3;
    hero.Grade = 1;
    hero.Exp = 7;
    hero.ReviveRounds = 4;
    auto card = HeroCard();
    card->SetStageCard(hero);
    View& view = card->GetView();
    EXPECT_EQ(Read(view, "text_cardName"), hero.HeroBaseInfo.Name);
    EXPECT_EQ(Read(view, "text_star"), "2");
    EXPECT_EQ(Read(view, "text_cardNum"), "3");
    EXPECT_EQ(Read(view, "text_grade"), "1");
    EXPECT_EQ(Read(view, "text_exp"), "7");
    // The experience needed is not part of the entry: it is looked up by the grade, here 1.
    EXPECT_EQ(Read(view, "text_expUp"), std::to_string(Game::ConfigSO().StageUpGradeDataSO.GetExp(1)));
    EXPECT_EQ(Read(view, "text_reviveRound"), "4");
}

TEST_F(PrepareBarTest, AResetAfterItsCardWasRebuiltTouchesNothing) {
    auto card = HeroCard();
    Step(card->GetView(), 0, 51);
    Step(card->GetView(), 0, 60);
    ASSERT_EQ(spawns.size(), 1u);
    // Copied out, because the callback has to outlive the card in this test, as it does when a
    // unit is still being dragged during a rebuild.
    auto reset = spawns[0].reset;
    card->Destroy(); // as a rebuild does: the object goes, then the wrapper
    card.reset();
    auto fresh = HeroCard();
    // The new card has the same hero and index as the old one. It is marked as triggered so that a
    // reset reaching it by either would show as false.
    fresh->isTrigger = true;
    reset();
    EXPECT_TRUE(fresh->isTrigger);
}

TEST_F(PrepareBarTest, AMachineCardPaysAttentionToCoinsThenToTheLimit) {
    stage().StageMachineManager.SetStageMachineList();
    StageMachine& machine = *stage().StageMachineManager.GetStageMachine(1);
    const int price = machine.MachineBaseInfo.StagePrice;
    // The cases below use price - 1 as too few coins and 0 as free, which needs a real price to
    // start from.
    ASSERT_GT(price, 0);
    // Coins are checked before the limit: one coin short at the limit gives tip 24 and not 22.
    // Four steps give three results, as the first one classifies. With enough coins there are
    // three spawns, since a machine card does not lock itself after one as a hero card does.
    const struct {
        int coins;
        bool free, atLimit;
        std::vector<int> tips;
        std::size_t spawned;
    } cases[] = {
        {price - 1, false, false, {24, 24, 24}, 0},
        {price - 1, false, true, {24, 24, 24}, 0},
        {price, false, true, {22, 22, 22}, 0},
        {price, false, false, {}, 3},
        {0, true, false, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.free ? " free" : "") + (c.atLimit ? " at the limit" : ""));
        // The entry's price is changed for the free case and put back for the others, so the rows
        // do not depend on their order.
        machine.MachineBaseInfo.StagePrice = c.free ? 0 : price;
        stage().StageCoinManager.CoinCount = c.coins;
        limit = c.atLimit;
        tips.clear();
        spawns.clear();
        auto card = MachineCard(1);
        card->SetStageCard(machine);
        EXPECT_EQ(Active(card->GetView(), "img_isFree"), c.free);
        EXPECT_EQ(Read(card->GetView(), "text_coinCost"), std::to_string(machine.MachineBaseInfo.StagePrice));
        for (int step = 0; step < 4; ++step)
            Step(card->GetView(), 60.0f + static_cast<float>(step), 0);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(spawns.size(), c.spawned);
        // With no lock there is nothing to free, so the trigger gets no reset.
        for (const Spawn& spawn : spawns)
            EXPECT_FALSE(spawn.reset);
        card->Destroy();
    }
}

TEST_F(PrepareBarTest, OtherPullsGoToTheListsScrollViewAsOneBeginTheStepsAndTheEnd) {
    // Eight heroes make the row of cards wider than the list; without an overflow there would be
    // nothing to scroll.
    for (int heroId : {102, 114, 108, 109, 117, 101, 103, 104})
        stage().StageHeroManager.AddStageHeroList(heroId);
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    // The heroes were added before the bar existed and it heard none of their events, so the list
    // is built by sending one now.
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
    const auto& cards = prepare.StageHeroField().Cards();
    ASSERT_GE(cards.size(), 6u);
    engine::ScrollView& scroll = Scroll("view_stageHeroField", "scroll_stageHeroField");
    engine::RectTransform& content = *scroll.Content();
    // No frame runs in this test, so the layout is asked for by hand. The content's width is
    // needed for the check below.
    content.Owner().GetComponent<engine::LayoutGroup>()->Arrange();
    ASSERT_GT(content.Size().x, scroll.GetRectTransform()->Size().x) << "the cards overflow the list";
    const float x0 = content.AnchoredPosition().x;
    const View& card = cards[1]->GetView();

    // At -50 the pull is settled as Other. The scroll view hears nothing of this step, and its 50
    // units are not scrolled.
    Step(card, -50, 0, {-50, 0}); // classifies only
    EXPECT_FALSE(scroll.Dragging());
    // The second step is passed on as the begin of the scroll, so its own delta of -10 does not
    // move the content either.
    Step(card, -60, 0, {-10, 0}); // the scroll view's begin
    EXPECT_TRUE(scroll.Dragging());
    EXPECT_TRUE(cards[1]->isBeginDrag);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, x0);
    Step(card, -90, 0, {-30, 0});
    Step(card, -100, 0, {-10, 0});
    // The two steps after the begin count: -30 and -10 make -40. A begin sent again with each step
    // would lose them.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, x0 - 40);
    End(card);
    EXPECT_FALSE(scroll.Dragging());
    EXPECT_FALSE(cards[1]->isBeginDrag);
    EXPECT_TRUE(spawns.empty());
}

TEST_F(PrepareBarTest, TheListsAreBuiltByTheirEventsInRunOrder) {
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    EXPECT_TRUE(prepare.StageHeroField().Cards().empty());
    // The template stays in the list as a hidden child, and the cards are copies of it.
    EXPECT_FALSE(Field("view_stageHeroField").GetObject("prefab_stageHero").ActiveSelf());
    stage().StageHeroManager.AddStageHeroList(114);
    stage().StageHeroManager.AddStageHeroList(102);
    // Sent outside a frame, the roster's events build the cards at once, with no tick between.
    // Inside a frame the work waits for its end.
    ASSERT_EQ(prepare.StageHeroField().Cards().size(), 2u);
    // The cards keep the order of the roster, 114 before 102, and are not sorted by id.
    EXPECT_EQ(prepare.StageHeroField().Cards()[0]->heroId, 114);
    EXPECT_EQ(prepare.StageHeroField().Cards()[1]->heroId, 102);
    EXPECT_EQ(Read(prepare.StageHeroField().Cards()[1]->GetView(), "text_cardName"),
              stage().StageHeroManager.GetStageHero(102)->HeroBaseInfo.Name);

    stage().StageMachineManager.SetStageMachineList();
    const auto& machines = prepare.StageMachineField().Cards();
    ASSERT_EQ(machines.size(), stage().StageMachineManager.StageMachineList().size());
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_EQ(machines[i]->machineId,
                  stage().StageMachineManager.StageMachineList()[i]->MachineBaseInfo.MachineId);
}

// Roster events sent inside one frame (a kill's experience sends one) bring the cards up to date once, at
// the frame's end: the cards already made are refilled in place, the missing ones made, the surplus gone.
TEST_F(PrepareBarTest, RosterEventsOfAFrameRefillTheCardsAtItsEnd) {
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    engine::GameObject& content = Scroll("view_stageHeroField", "scroll_stageHeroField").Content()->Owner();
    // The content has children of its own before a card is made, so the counts below are taken
    // relative to this number.
    const std::size_t emptyChildren = content.Children().size();
    StageHeroManager& roster = stage().StageHeroManager;
    // Reads id, name and experience from the cards as shown, and the next lambda builds the same
    // strings from the roster. Comparing the two lists checks order, count and content together.
    auto names = [&] {
        std::vector<std::string> shown;
        for (const auto& card : prepare.StageHeroField().Cards())
            shown.push_back(std::to_string(card->heroId) + " " + Read(card->GetView(), "text_cardName") +
                            " " + Read(card->GetView(), "text_exp"));
        return shown;
    };
    auto expected = [&] {
        std::vector<std::string> model;
        for (const auto& hero : roster.StageHeroList())
            model.push_back(std::to_string(hero->HeroId()) + " " + hero->HeroBaseInfo.Name + " " +
                            std::to_string(hero->Exp));
        return model;
    };

    // The posted work runs inside the tick, so its events fall within one frame. Called directly,
    // they would build the cards at once.
    engine.GetDispatcher().Post([&] {
        for (int heroId : {114, 102, 108})
            roster.AddStageHeroList(heroId);
        // Gaining experience changes the roster as well, so the cards made at the end of the frame
        // must already show it.
        roster.GetStageHero(114)->AddExpSelf(1);
        EXPECT_TRUE(prepare.StageHeroField().ListPending());
        EXPECT_EQ(content.Children().size(), emptyChildren) << "no card is made before the frame's end";
    });
    engine.Tick();
    EXPECT_FALSE(prepare.StageHeroField().ListPending());
    EXPECT_EQ(names(), expected());
    ASSERT_EQ(names().size(), 3u);
    std::vector<const engine::GameObject*> objects;
    // Remembers the scene objects, so that a refilled card can be told from one made anew with the
    // same content.
    for (const auto& card : prepare.StageHeroField().Cards())
        objects.push_back(&card->GetGameObject());

    engine.GetDispatcher().Post([&] {
        // Removing the first hero shifts the others: the object that showed 114 now shows 102, the
        // next shows 108, and the third object is the surplus one.
        roster.RemoveStageHeroList(*roster.GetStageHero(114));
        roster.GetStageHero(108)->AddExpSelf(2);
    });
    engine.Tick();
    EXPECT_EQ(names(), expected());
    const auto& cards = prepare.StageHeroField().Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(&cards[0]->GetGameObject(), objects[0]) << "kept cards are refilled, not made again";
    EXPECT_EQ(&cards[1]->GetGameObject(), objects[1]);
    EXPECT_EQ(content.Children().size(), emptyChildren + 2) << "the surplus card is gone";
}

// A refilled card is as a fresh one: the drag it was in gets nothing more, and the reset of a unit it made
// before does nothing; its click names the hero it shows now.
TEST_F(PrepareBarTest, ARefilledCardEndsItsDragAndItsEarlierResets) {
    stage().StageHeroManager.AddStageHeroList(102);
    stage().StageHeroManager.AddStageHeroList(114);
    StageHero& shown = *stage().StageHeroManager.GetStageHero(114);
    auto card = HeroCard(102, 3);
    const View& view = card->GetView();
    // Here the begin is sent on purpose: after a refill a card ignores further steps until a new
    // drag begins.
    auto begin = [&] {
        view.Owner().GetComponent<DragableUI>()->OnBeginDrag({{500, 300}, {500, 300}, {}, 0});
    };
    begin();
    Step(view, 0, 51);
    Step(view, 0, 60);
    ASSERT_EQ(spawns.size(), 1u);
    auto reset = spawns[0].reset;

    shown.StageCardStatus = StageCardStatus::Battle;
    // Hands the existing card another hero and index 0. The fill takes the lock from the new
    // entry, so the card is triggered because 114 is in battle, and not because of the unit pulled
    // from it before.
    card->Refill(0, shown);
    EXPECT_EQ(card->heroId, 114);
    EXPECT_TRUE(card->isTrigger);
    EXPECT_TRUE(Active(card->GetView(), "status_battle"));
    reset(); // the drop of the earlier unit refused
    EXPECT_TRUE(card->isTrigger) << "an earlier fill's reset frees nothing";
    card->GetView().Get<engine::Button>("btn_click").Click();
    EXPECT_EQ(calls, std::vector<std::string>{"114"});

    // With the hero idle again the lock is off. What stops the next steps is just that their drag
    // began before the refill.
    shown.StageCardStatus = StageCardStatus::Idle;
    card->Refill(0, shown);
    Step(view, 0, 200); // the old drag goes on: ignored, though a fresh drag would spawn by now
    Step(view, 0, 210);
    End(view);
    EXPECT_EQ(spawns.size(), 1u);
    begin(); // a new drag spawns as on a fresh card, with the new index
    Step(view, 0, 51);
    Step(view, 0, 60);
    ASSERT_EQ(spawns.size(), 2u);
    // The new index shows that the trigger is called with the card's present place in the list, 0,
    // and not the 3 it was made with.
    EXPECT_EQ(spawns[1].index, 0);
}

// A card scrolling the list when its refill comes hands the scroll view its end; the rest of that drag moves
// nothing, and the next drag scrolls again.
TEST_F(PrepareBarTest, ACardDraggedWhileARebuildIsPendingEndsItsScrollAtTheFrameEnd) {
    for (int heroId : {102, 114, 108, 109, 117, 101, 103, 104})
        stage().StageHeroManager.AddStageHeroList(heroId);
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
    engine::ScrollView& scroll = Scroll("view_stageHeroField", "scroll_stageHeroField");
    engine::RectTransform& content = *scroll.Content();
    content.Owner().GetComponent<engine::LayoutGroup>()->Arrange();
    // Safe to keep across the tick because a refill uses the card's object again and does not
    // replace it. The card at place 1 is hero 114, whose experience changes below.
    const View& card = prepare.StageHeroField().Cards()[1]->GetView();
    auto begin = [&] {
        card.Owner().GetComponent<DragableUI>()->OnBeginDrag({{500, 300}, {500, 300}, {}, 0});
    };
    begin();
    // Two steps bring the list into scrolling: the first settles the direction and the second is
    // the scroll's begin. The content has not moved yet, so the position taken below is the
    // starting point.
    Step(card, -50, 0, {-50, 0});
    Step(card, -60, 0, {-10, 0});
    ASSERT_TRUE(scroll.Dragging());
    const float x0 = content.AnchoredPosition().x;

    engine.GetDispatcher().Post([&] {
        // Marks the list for a rebuild within this frame. The step after it still scrolls by -20,
        // as the card is refilled at the frame's end and not before.
        stage().StageHeroManager.GetStageHero(114)->AddExpSelf(1);
        Step(card, -80, 0, {-20, 0}); // the drag goes on while the rebuild waits
    });
    engine.Tick();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, x0 - 20);
    EXPECT_FALSE(scroll.Dragging()) << "the refill ended the card's scroll";
    EXPECT_EQ(Read(prepare.StageHeroField().Cards()[1]->GetView(), "text_exp"),
              std::to_string(stage().StageHeroManager.GetStageHero(114)->Exp));
    // The rest of the old drag: its -40 must not reach the content, and its end must not reach a
    // scroll that is already over.
    Step(card, -120, 0, {-40, 0});
    End(card);
    EXPECT_FALSE(scroll.Dragging());
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, x0 - 20);

    begin();
    Step(card, -50, 0, {-50, 0});
    Step(card, -60, 0, {-10, 0});
    Step(card, -70, 0, {-10, 0});
    EXPECT_TRUE(scroll.Dragging());
    // Of the new drag's steps just the last one scrolls: -20 from before and -10 now make -30.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, x0 - 30);
    EXPECT_TRUE(spawns.empty());
}

// A mark pending when the field is hidden still brings its cards up to date (shown later, they are right);
// one pending when the page or the bar's wrapper goes runs nothing.
TEST_F(PrepareBarTest, AFieldHiddenOrGoneWithARebuildPending) {
    // Held by pointer so that the bar can be dropped in the middle of a frame, between the mark
    // and its work.
    auto prepare = std::make_unique<View_Prepare>(&Prepare(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, true);
    engine.GetDispatcher().Post([&] {
        // The mark is set first and the field hidden after it; the cards must still be there after
        // the tick.
        stage().StageHeroManager.AddStageHeroList(114);
        prepare->Hide();
    });
    engine.Tick();
    EXPECT_FALSE(prepare->StageHeroField().ListPending());
    ASSERT_EQ(prepare->StageHeroField().Cards().size(), 1u);
    EXPECT_EQ(prepare->StageHeroField().Cards()[0]->heroId, 114);

    auto log = engine::LogCapture::Start();
    engine.GetDispatcher().Post([&] {
        // Both lists are marked and then the bar goes, so the work at the frame's end has no
        // wrapper left to fill.
        stage().StageHeroManager.AddStageHeroList(102);
        stage().StageMachineManager.SetStageMachineList();
        prepare.reset();
    });
    engine.Tick();
    prepare = std::make_unique<View_Prepare>(&Prepare(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             true);
    engine.GetDispatcher().Post([&] {
        stage().StageHeroManager.AddStageHeroList(108);
        // The other way round: the wrapper lives on while its page goes. The fixture's pointer is
        // cleared after the tick, as the object is no longer there to use.
        page->Destroy();
    });
    engine.Tick();
    page = nullptr;
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
    // The wrapper is dropped after its page, so its destructor too has to cope with views that are
    // gone.
    prepare.reset();
}

TEST_F(PrepareBarTest, TheSwitchTurnsTheArrowAndFlipsTheShopEntryAndTheMachineCards) {
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    engine::GameObject& arrow = Prepare().GetObject("btn_shoppingSwitch");
    // The angle is read as it was set and is not brought back into one turn. It therefore tells
    // 360 after two half turns from the 0 that HideShopping sets.
    const auto state = [&] {
        return std::make_tuple(arrow.GetTransform().LocalEuler().z, Active(Prepare(), "view_shoppingEntry"),
                               Active(Prepare(), "view_stageMachineField"));
    };
    EXPECT_EQ(state(), std::make_tuple(0.0f, true, true));
    // The two parts are already shown, so just the arrow changes; the bar starts open with the
    // arrow at 0.
    prepare.ShowShopping();
    EXPECT_EQ(state(), std::make_tuple(180.0f, true, true));
    arrow.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(state(), std::make_tuple(360.0f, false, false));
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});
    prepare.SwitchShopping();
    EXPECT_EQ(state(), std::make_tuple(540.0f, true, true));
    prepare.HideShopping();
    EXPECT_EQ(state(), std::make_tuple(0.0f, false, false));
    // Each part flips on its own.
    Prepare().GetObject("view_shoppingEntry").SetActive(true);
    // The shop entry was shown by hand while the machine cards stayed hidden. The switch turns
    // each flag over by itself, so they end up swapped and not equal.
    prepare.SwitchShopping();
    EXPECT_EQ(state(), std::make_tuple(180.0f, false, true));
}

TEST_F(PrepareBarTest, ButtonsAndCardClicksCallTheirCallbacksAfterTheirSound) {
    // The callbacks go in by position: battle start, technology shop, hero shop, hero card,
    // machine card, help. Each records a different word, so two exchanged arguments show up in the
    // table below.
    View_Prepare prepare(
        &Prepare(), Record("battle"), Record("tec"), Record("hero"),
        [this](int id) { calls.push_back("heroInfo " + std::to_string(id)); },
        [this](int id) { calls.push_back("machineInfo " + std::to_string(id)); }, Record("help2"), true);
    // Added after the bar is made, so its lists hear the events and the cards exist when the table
    // takes their views.
    stage().StageHeroManager.AddStageHeroList(114);
    stage().StageMachineManager.SetStageMachineList();
    const int machineId = stage().StageMachineManager.StageMachineList()[0]->MachineBaseInfo.MachineId;
    // Drops what the filling may have played, so each row sees one click's sound.
    Played();
    const struct {
        View* view;
        const char* button;
        std::string call;
        const char* sound;
    } cases[] = {
        {&Field("view_battleStart"), "btn_battleStart", "battle", "WarDrum2"},
        {&Field("view_shoppingEntry"), "btn_buyTec", "tec", "Click"},
        {&Field("view_shoppingEntry"), "btn_buyHero", "hero", "Click"},
        {&Prepare(), "btn_help", "help2", "Click"},
        {&prepare.StageHeroField().Cards()[0]->GetView(), "btn_click", "heroInfo 114", "Click"},
        {&prepare.StageMachineField().Cards()[0]->GetView(), "btn_click",
         "machineInfo " + std::to_string(machineId), "Click"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        c.view->Get<engine::Button>(c.button).Click();
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound});
    }
}

TEST_F(PrepareBarTest, ASpawnFromACardCollapsesTheShop) {
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    // Opens the shop for certain, so that finding it shut later is the work of the pull.
    prepare.ShowShopping();
    stage().StageHeroManager.AddStageHeroList(114);
    // The field's own trigger needs the battle field: the card's drag callback is what collapses the shop.
    auto card = std::make_unique<Prefab_StageHero>(
        &CardCopy("view_stageHeroField", "prefab_stageHero"), 0, 114, Recorder(), [] { return false; },
        [&] { prepare.HideShopping(); }, nullptr, nullptr);
    // 51 settles the direction as Up and 52 makes the unit; the drag callback comes with that
    // second step.
    Step(card->GetView(), 0, 51);
    Step(card->GetView(), 0, 52);
    EXPECT_EQ(spawns.size(), 1u);
    EXPECT_FALSE(Active(Prepare(), "view_shoppingEntry"));
    EXPECT_FALSE(Active(Prepare(), "view_stageMachineField"));
}

TEST_F(PrepareBarTest, TheLimitFlagsFollowTheirEvents) {
    View_Prepare prepare(&Prepare(), {}, {}, {}, {}, {}, {}, true);
    EXPECT_FALSE(prepare.StageHeroField().IsTecLimit());
    // The flag on the manager is changed directly and the event sent after it: the field reads the
    // value when the event comes, so the order matters.
    stage().Tec0EffectManager.IsTecLimit = true;
    Game::SendEvent(GameEvents::Stage_TecHeroManager_HeroCount_Update);
    EXPECT_TRUE(prepare.StageHeroField().IsTecLimit());
    // The two fields follow different managers, so the heroes' limit must not lock the machines.
    EXPECT_FALSE(prepare.StageMachineField().IsTecLimit());
    stage().Tec1EffectManager.IsTecLimit = true;
    Game::SendEvent(GameEvents::Stage_TecMachineManager_MachineLimit_Update);
    EXPECT_TRUE(prepare.StageMachineField().IsTecLimit());
    stage().Tec0EffectManager.IsTecLimit = false;
    // The hero field listens to two events, the count and the limit. The first set the flag above
    // and this one clears it.
    Game::SendEvent(GameEvents::Stage_TecHeroManager_HeroLimit_Update);
    EXPECT_FALSE(prepare.StageHeroField().IsTecLimit());
}

} // namespace

namespace {

// A renamed child or a missing control of a view or of an item template fails the view's construction with
// the lookup's message (the page's start-up stops there, before any list is filled).
TEST_F(PrepareBarTest, ABrokenTemplateFailsItsViewWithTheLookupsMessage) {
    using Build = std::function<void(View & page)>;
    const Build prepare = [](View& page) {
        View_Prepare bar(&page.Get<View>("view_prepare"), {}, {}, {}, {}, {}, {}, true);
    };
    // Each row renames one quoted name in the template's text, builds the views that look it up,
    // and gives the message expected. Some differ just in the case of a letter, as text_expUp and
    // text_expup, so the lookup has to match case.
    const struct {
        const char* from;
        const char* to;
        Build build;
        const char* message;
    } cases[] = {
        {"\"text_expUp\"", "\"text_expup\"", prepare, "View.prefab_stageHero 找不到物件名：text_expUp"},
        {"\"img_isFree\"", "\"img_free\"", prepare, "View.prefab_stageMachine 找不到物件名：img_isFree"},
        {"\"btn_shoppingSwitch\"", "\"btn_switch\"", prepare,
         "View.view_prepare 找不到物件名：btn_shoppingSwitch"},
        {"\"kind\": \"DragableUI\"", "\"kind\": \"DragRelay\"", prepare,
         "物件与DragableUI不匹配, 请确保控件存在."},
        {"\"text_costExp\"", "\"text_costexp\"",
         [](View& page) { View_UpgradeTecWin win(&page.Get<View>("view_upgradeTecWin"), false); },
         "View.prefab_tec 找不到物件名：text_costExp"},
        {"\"btn_unLock\"", "\"btn_unlock\"",
         [](View& page) { View_UnlockTecWin win(&page.Get<View>("view_unlockTecWin"), false); },
         "View.view_unlockTecPrefab 找不到物件名：btn_unLock"},
        {"\"text_resetCost\"", "\"text_reset\"",
         [](View& page) { View_UnlockTecWin win(&page.Get<View>("view_unlockTecWin"), false); },
         "View.view_unlockTecWin 找不到物件名：text_resetCost"},
        {"\"text_price\"", "\"text_cost\"",
         [](View& page) { View_BuyHeroWin win(&page.Get<View>("view_buyHeroWin"), false); },
         "View.prefab_pubCard 找不到物件名：text_price"},
    };
    // The variable has the name of the namespace used in its own initialiser. That compiles
    // because a name before :: is looked up among namespaces and types and not among variables.
    const std::string shipped =
        engine::testing_support::ReadFile(shipped::DataRoot() / "templates" / "ui" / "page_war.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::string text = shipped;
        // Finds the first place of the name, and just that one is replaced. The assertion stops
        // the test if the shipped template no longer has the name, as the row would then change
        // nothing.
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const auto screen = engine::ObjectTemplate::FromText(text, "page_war.json", registry);
        engine::GameObject& copy = engine.ActiveScene().Instantiate(screen.Root());
        try {
            c.build(*copy.GetComponent<View>());
            // Reached when the views were built in spite of the changed name. An exception of
            // another type is not caught here and fails the test by itself.
            ADD_FAILURE() << "built";
        } catch (const AOT::Views::ViewLookupError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(PrepareBarTest, TheShopWindowsBindHiddenAndTheUnlockWindowShowsItsRedrawPrice) {
    // The member has to be named through this, since the new local page is already in scope in its
    // own initialiser.
    View& page = *this->page->GetComponent<View>();
    View_UpgradeTecWin upgrade(&page.Get<View>("view_upgradeTecWin"), false);
    View_UnlockTecWin unlock(&page.Get<View>("view_unlockTecWin"), false);
    View_BuyHeroWin buy(&page.Get<View>("view_buyHeroWin"), false);
    // The windows were built with false, and making their wrappers must leave them hidden until
    // they are opened.
    for (const char* window : {"view_upgradeTecWin", "view_unlockTecWin", "view_buyHeroWin"})
        EXPECT_FALSE(page.GetObject(window).ActiveSelf()) << window;
    EXPECT_EQ(Read(page.Get<View>("view_unlockTecWin"), "text_resetCost"),
              std::to_string(Game::Config().ResetTecCost));
    // One item of each list is made from its template.
    stage().StageTecManager.Reset();
    // The window is not called here: it heard of the reset by itself and made one item for each
    // entry of the list.
    EXPECT_EQ(upgrade.UpgradeTecField().Items().size(), stage().StageTecManager.TecList().size());
    // An unlock list must be there before the window is asked to fill itself.
    stage().StageTecManager.SetUnlockList(1);
    ASSERT_FALSE(stage().StageTecManager.UnlockTecIdList().empty());
    // Unlike the other two lists, this one is filled by a direct call, which reports success by
    // its result.
    EXPECT_TRUE(unlock.InitSetTecList());
    EXPECT_EQ(unlock.TecField().Items().size(), 3u);
    // Assigning the list tells nobody, so the event is sent by hand and the card field builds its
    // one item from it.
    stage().PubCardManager.PubCardList = {PubCard::FromId(102)};
    Game::SendEvent(GameEvents::Stage_PubCardList_Set);
    EXPECT_EQ(buy.CardField().Items().size(), 1u);
}

} // namespace
