// The hero card window and the equipment pick over the shipped page_war template, on the real game scene: a
// war of group 1 started, its run state and controllers, the tips and sounds recorded.
#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "core/views/View.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Scene.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StageHeroController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"
#include "support/Files.h"
#include "support/GameRun.h"
#include "support/PlayedSounds.h"
#include "support/ReadableChecks.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"
#include "ui/war/Page_War.h"
#include "ui/war/View_Equipments.h"
#include "ui/war/View_HeroUpGradeWin.h"
#include "ui/war/View_StageHeroCardInfoWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using AOT::Views::View;

constexpr int kHero = 102;  // of group 1's starting roster: physical
constexpr int kMagic = 103; // a magic hero, bought in by the test
// The choice and the recipes are tested with these kinds. The same kind can be held twice, so
// tests that must tell two pieces apart use the serial instead.
constexpr int kSword = 101, kLeather = 102, kShield = 103, kSaber = 201; // 101 + 102 compose into 201

// Returned as text and not as a parsed template, so that a test can rename a child before the copy
// is built.
std::string PageText() {
    return engine::testing_support::ReadFile(engine::testing_support::SourceDir() / "data" / "templates" /
                                             "ui" / "page_war.json");
}

// Starts a real war and then builds the two windows over a second copy of the war page, so a test
// can call them directly and hear their callbacks. Tests change the run state or tap a control,
// then compare the texts, items, tips, coins and sounds. Tips and sounds are emptied when read, so
// a test reads them once to discard old ones and again to check.
class CardWindowTest : public ::testing::Test {
protected:
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run{data.Path(), 7};
    // The registry is given a plain pointer to this catalog, so the catalog has to stay alive as
    // long as the registry builds objects.
    std::unique_ptr<engine::SpriteCatalog> catalog;
    engine::ComponentRegistry registry;
    engine::GameObject* page = nullptr;
    // Shared with the event handler, which keeps its own hold on the list and so never writes into
    // one that is gone.
    std::shared_ptr<std::vector<int>> tips = std::make_shared<std::vector<int>>();
    std::vector<int> sold;
    int helps = 0;
    // The windows are declared after the run, so they are destroyed while the game and the page
    // they are bound to still exist.
    std::unique_ptr<View_StageHeroCardInfoWin> card;
    std::unique_ptr<View_HeroUpGradeWin> pick;

    void SetUp() override {
        run.StartUntilUsable();
        // On the heap because the handler stays registered after this method returns, when a
        // captured local would be gone.
        auto started = std::make_shared<bool>(false);
        // A false from this event is taken as the sign that the war has started. Registered before
        // the start, so that it cannot be missed.
        Game::RegEvent(GameEvents::IsNetworkRequest, [started](const AOT::Utls::ObjectBag& bag) {
            if (!bag.Get<bool>(0))
                *started = true;
        });
        Game::GetController<MainController>().StartWar(1, nullptr);
        run.engine.RunUntil([started] { return *started; }, 600);
        ASSERT_TRUE(*started);
        // Registered after the war is up, so tips sent while it was starting are not in the list.
        Game::RegEvent(GameEvents::showTips,
                       [t = tips](const AOT::Utls::ObjectBag& bag) { t->push_back(bag.Get<int>(0)); });

        catalog = std::make_unique<engine::SpriteCatalog>(
            engine::SpriteCatalog::FromAssetsJson(engine::testing_support::ReadFile(
                engine::testing_support::SourceDir() / "data" / "assets.json")));
        // Both registrations come before the template is read, since the registry is what turns
        // its entries into components.
        engine::RegisterUiComponents(registry, catalog.get());
        AOT::Views::RegisterViewComponents(registry);
        page = &Instance(PageText());
        page->SetName("cardWindows"); // beside the page manager's own page_war
        page->SetActive(true);
        // The callbacks just record what they were told. The window is therefore tested without
        // the page's own sale and help behind it.
        card = std::make_unique<View_StageHeroCardInfoWin>(
            Window("view_stageHeroCardInfoWin"), [this](int heroId) { sold.push_back(heroId); },
            [this] { ++helps; }, false);
        pick = std::make_unique<View_HeroUpGradeWin>(Window("view_heroUpGradeWin"), false);
        // Throws away the sounds of the start-up, so a test begins with an empty record.
        Played();
    }

    // Builds a page from the text under the page manager's object, beside the real page. The
    // result lives in the scene and is not owned by the caller.
    engine::GameObject& Instance(const std::string& text) {
        const auto screen = engine::ObjectTemplate::FromText(text, "page_war.json", registry);
        return run.engine.ActiveScene().Instantiate(screen.Root(), &run.Pages().Owner());
    }
    // Looks the window up in the fixture's page unless another root is given, which the tests with
    // altered templates use.
    View* Window(const std::string& name, engine::GameObject* root = nullptr) {
        return &(root ? root : page)->GetComponent<View>()->Get<View>(name);
    }
    // With no name this is the window itself, otherwise a view inside it. Read relies on this for
    // texts that sit directly in the window.
    View& CardView(const std::string& inner = "") {
        View& win = *Window("view_stageHeroCardInfoWin");
        return inner.empty() ? win : win.Get<View>(inner);
    }
    std::string Read(const std::string& inner, const std::string& child) {
        return CardView(inner).Get<engine::Text>(child).GetText();
    }
    void Tap(View& view, const std::string& button) { view.Get<engine::Button>(button).Click(); }
    // The live items of a list: the active copies under its scroll view's content, in order.
    static std::vector<View*> Items(View& view) {
        std::vector<View*> items;
        auto* content = view.Get<engine::ScrollView>("scroll_equipField").Content();
        // Children that are inactive or already destroyed are skipped, so that counts and indexes
        // match the pieces on show.
        for (engine::GameObject* child : content->Owner().Children())
            if (child->ActiveSelf() && !child->IsDestroyed())
                items.push_back(child->GetComponent<View>());
        return items;
    }
    std::vector<View*> CardItems() { return Items(CardView("view_equipments")); }
    std::vector<View*> PickItems() {
        return Items(Window("view_heroUpGradeWin")->Get<View>("view_equipField"));
    }
    bool Marked(View& item) { return item.GetObject("img_isChoice").ActiveSelf(); }
    // Fetches the items at the moment of the tap, because a change of the hero's pieces can
    // rebuild the list. A bad index fails the test but leaves just this helper, so the test goes
    // on.
    void TapItem(std::size_t index) {
        const auto items = CardItems();
        ASSERT_LT(index, items.size());
        items[index]->Get<engine::Button>("btn_eq").Click();
    }

    std::vector<std::string> Played() { return engine::testing_support::TakePlayedSounds(run.engine); }
    // Hands over the tips since the last call and empties the list. A bare call is how a test
    // discards what came before.
    std::vector<int> Tips() {
        std::vector<int> t = *tips;
        tips->clear();
        return t;
    }

    Stage& TheStage() { return Game::World().Stage(); }
    // Adds the hero to the roster when it is missing, which is how the magic hero gets in. After a
    // removal this call would bring the hero back without its pieces, so tests of a removed hero
    // must look in the roster directly.
    StageHero& Hero(int heroId = kHero) {
        StageHero* hero = TheStage().StageHeroManager.GetStageHero(heroId);
        if (!hero) {
            TheStage().StageHeroManager.AddStageHeroList(heroId);
            hero = TheStage().StageHeroManager.GetStageHero(heroId);
        }
        return *hero;
    }
    // The kinds held, in slot order. It goes through Hero, so it too would re-create a removed
    // hero.
    std::vector<int> EqIds(int heroId = kHero) {
        std::vector<int> ids;
        for (const Equipment& piece : Hero(heroId).GetEqList())
            ids.push_back(piece.EqId);
        return ids;
    }
    // A reference into the run state: tests assign to it to set the purse.
    int& Coins() { return TheStage().StageCoinManager.CoinCount; }
    // The window opened on the hero, as the page does: shown, hero set, filled.
    void Open(int heroId, std::vector<int> pieces = {}) {
        StageHero& hero = Hero(heroId);
        // The pieces come on top of those already held. Opening twice with the same list would
        // double them, so a second opening passes none.
        for (int eqId : pieces)
            hero.AddEq(eqId);
        card->Show();
        card->SetStageHero(heroId);
        card->SetStageCardInfoWin();
    }
    float TimeScale() { return run.engine.GetTime().Scale(); }

    // The windows alone over the screen (the copy's other children hidden but the one under them), checked as
    // every screen is (support/ReadableChecks.h).
    void CheckReadable(const std::string& state, const std::vector<std::string>& windows,
                       const std::string& under = "") {
        // The children hidden here are not shown again afterwards. A window needed in a later
        // check has to be shown after this one.
        for (engine::GameObject* child : page->Children())
            if (child->Name() != under &&
                std::find(windows.begin(), windows.end(), child->Name()) == windows.end())
                child->SetActive(false);
        std::vector<std::string> front;
        // The path starts with the copy's own name, so the check looks at this page and not at the
        // real war page.
        for (const std::string& name : windows)
            front.push_back(page->Name() + "/" + name);
        checks.Check(state, front);
    }
    // Holds on to the engine and the driver, so it must stay below the run in this class.
    engine::testing_support::ReadableChecks checks{run.engine, *run.driver};
};

TEST_F(CardWindowTest, BothWindowsBindAndFillOneItemOfEachList) {
    // The price is already in place although no hero has been set, so it is filled when the window
    // is built.
    EXPECT_EQ(Read("", "text_callBackCost"), std::to_string(Game::Config().StageHeroCallBackCost));
    EXPECT_FALSE(CardView().GetObject("btn_callBack").ActiveSelf());
    EXPECT_FALSE(CardView().Owner().ActiveSelf());
    EXPECT_FALSE(Window("view_heroUpGradeWin")->Owner().ActiveSelf());
    // Equipment news before any hero was shown changes nothing.
    Hero().AddEq(kSword);
    EXPECT_TRUE(CardItems().empty());

    // Opened without new pieces: the one item is the sword given before, read from the hero at
    // this moment.
    Open(kHero);
    ASSERT_EQ(CardItems().size(), 1u);
    EXPECT_EQ(CardItems()[0]->Get<engine::Text>("text_eq").GetText(), "铁剑");
    EXPECT_FALSE(Marked(*CardItems()[0]));
    EXPECT_EQ(Read("view_equipments", "text_count"), "1");
    EXPECT_EQ(Read("view_equipments", "text_max"), std::to_string(Hero().HeroBaseInfo.EqMax));
    EXPECT_EQ(Read("view_baseInfo", "text_cardName"), Hero().HeroBaseInfo.Name);
    EXPECT_EQ(Read("view_baseInfo", "text_grade"), std::to_string(Hero().Grade));

    Game::GetController<StageController>().ResetEqStore(0);
    // A copy of the offers to compare with. The pick window has not been shown, yet its list is
    // filled, so it follows the store even while hidden.
    const auto offers = TheStage().EqStoreManager.EqStoreList;
    const auto items = PickItems();
    ASSERT_EQ(items.size(), offers.size());
    for (std::size_t i = 0; i < offers.size(); ++i)
        EXPECT_EQ(items[i]->Get<engine::Text>("text_eq").GetText(), offers[i].Name);
}

TEST_F(CardWindowTest, AMissingChildOrAWrongControlFailsTheWindowWithTheLookupsMessage) {
    // A case renames one child in the template. Names are searched with their quotes, so a longer
    // name that contains one is not hit, and just the first match is changed.
    const struct {
        const char* from;
        const char* to;
        // The message names the view that was searched, not the outer window: a missing text in
        // the stats is reported for view_stats. Two cases differ in the case of one letter, so the
        // lookup is exact.
        const char* message;
    } cases[] = {
        {"\"text_callBackCost\"", "\"text_callbackCost\"",
         "View.view_stageHeroCardInfoWin 找不到物件名：text_callBackCost"},
        {"\"text_consumeEnegry\"", "\"text_consumeEnergy\"",
         "View.view_stats 找不到物件名：text_consumeEnegry"},
        {"\"btn_reset\"", "\"btn_Reset\"", "View.view_heroUpGradeWin 找不到物件名：btn_reset"},
        {"\"img_isChoice\"", "\"img_choice\"", "View.prefab_eq 找不到物件名：img_isChoice"},
        {"\"btn_select\"", "\"btn_pick\"", "View.prefab_eq 找不到物件名：btn_select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::string text = PageText();
        const auto at = text.find(c.from);
        // Without this stop, a name no longer in the template would make the replace below throw
        // an unrelated error.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        engine::GameObject& copy = Instance(text);
        try {
            // Both windows are built in one try, because a case may break either. With btn_reset
            // renamed the first one succeeds and the second one throws.
            View_StageHeroCardInfoWin win(Window("view_stageHeroCardInfoWin", &copy), {}, {}, false);
            View_HeroUpGradeWin up(Window("view_heroUpGradeWin", &copy), false);
            ADD_FAILURE() << "built";
        } catch (const AOT::Views::ViewLookupError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(CardWindowTest, ShowingPausesAndClosingOrHidingResumesTheBattle) {
    Open(kHero, {kSword});
    EXPECT_EQ(TimeScale(), 0.0f);
    TapItem(0);
    // Makes sure there is a description now, so that the empty one after reopening means
    // something.
    EXPECT_FALSE(Read("view_equipments", "text_info").empty());
    Played();
    Tap(CardView(), "btn_closeWin");
    EXPECT_FALSE(CardView().Owner().ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Played().empty()); // the close button is silent
    // Shown again: the description is cleared and the choice was forgotten at the hide.
    Open(kHero);
    EXPECT_EQ(Read("view_equipments", "text_info"), "");
    EXPECT_TRUE(card->Equipments().ChoiceEquipmentList().empty());
    // Hidden directly this time, without the close button, and the battle resumes just the same.
    card->Hide();
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(CardWindowTest, TappingAPieceChoosesItAndTappingAgainUnchoosesItShowingItsDescriptionBothTimes) {
    Open(kHero, {kSword, kLeather});
    Played();
    // The choice is kept by serial, which belongs to one piece, and not by kind.
    const int serial = Hero().GetEqList()[1].Serial;
    TapItem(1);
    EXPECT_TRUE(Marked(*CardItems()[1]));
    EXPECT_FALSE(Marked(*CardItems()[0]));
    EXPECT_EQ(card->Equipments().ChoiceEquipmentList(), std::vector<int>{serial});
    EXPECT_EQ(Read("view_equipments", "text_info"), Hero().GetEqList()[1].Info);
    TapItem(1);
    EXPECT_FALSE(Marked(*CardItems()[1]));
    EXPECT_TRUE(card->Equipments().ChoiceEquipmentList().empty());
    // The description stays after the second tap, so an empty choice does not imply an empty text.
    EXPECT_EQ(Read("view_equipments", "text_info"), Hero().GetEqList()[1].Info);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "Click"}));

    // A rebuild (a piece added) keeps the mark of a piece still chosen.
    TapItem(0);
    // The window redraws by itself when the hero gains a piece. The sword keeps index 0 and its
    // mark, the shield arrives unmarked at index 2.
    Hero().AddEq(kShield);
    ASSERT_EQ(CardItems().size(), 3u);
    EXPECT_TRUE(Marked(*CardItems()[0]));
    EXPECT_FALSE(Marked(*CardItems()[2]));
}

TEST_F(CardWindowTest, SellingAndComposingTheChoice) {
    struct Case {
        const char* name;
        const char* button;
        std::vector<int> held;
        std::vector<std::size_t> chosen; // item indices, in tap order
        std::vector<int> tips;
        std::vector<int> after;
        int coins; // gained
        std::vector<std::string> sounds;
    };
    // Selling items 2 and 0 of three takes the shield and the sword for one coin each, so there
    // are two tips, two coin sounds and a gain of 2, and the leather stays. Composing removes both
    // materials and appends the result: 103, 101, 102 becomes 103, 201.
    const Case cases[] = {
        {"sell nothing", "btn_sell", {kSword}, {}, {34}, {kSword}, 0, {"Click"}},
        {"compose nothing", "btn_compose", {kSword}, {}, {36}, {kSword}, 0, {"Click"}},
        {"no recipe", "btn_compose", {kSword, kShield}, {0, 1}, {35}, {kSword, kShield}, 0, {"Click"}},
        {"sell two of three",
         "btn_sell",
         {kSword, kLeather, kShield},
         {2, 0},
         {25, 25}, // coins received
         {kLeather},
         2,
         {"Click", "Coin", "Coin"}},
        {"compose",
         "btn_compose",
         {kShield, kSword, kLeather},
         {1, 2},
         {32},
         {kShield, kSaber},
         0,
         {"Click", "Encourage5"}},
        {"compose, materials in the other order",
         "btn_compose",
         {kLeather, kSword},
         {1, 0},
         {32},
         {kSaber},
         0,
         {"Click", "Encourage5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one hero, so what the last one left must go before the new pieces are
        // added.
        Hero().EqManager.List.clear();
        Open(kHero, c.held);
        for (std::size_t index : c.chosen)
            TapItem(index);
        // Compared as a difference, since earlier cases have already changed the purse.
        const int coins = Coins();
        // Drops the tips and the clicks of the taps, so that the comparison holds the effects of
        // the button alone.
        Tips();
        Played();
        Tap(CardView("view_equipments"), c.button);
        EXPECT_EQ(Tips(), c.tips);
        EXPECT_EQ(EqIds(), c.after);
        EXPECT_EQ(Coins(), coins + c.coins);
        EXPECT_EQ(Played(), c.sounds);
        EXPECT_EQ(CardItems().size(), c.after.size());
        // A sale or a composition that went through clears the choice. A refused one keeps it:
        // with no recipe there is no gain and the tip is 35, so both pieces must still be chosen.
        const bool done = c.coins > 0 || c.tips == std::vector<int>{32};
        EXPECT_EQ(card->Equipments().ChoiceEquipmentList().empty(), done || c.chosen.empty());
        // Hiding forgets the choice, so the next case starts with none.
        card->Hide();
    }
}

TEST_F(CardWindowTest, OfTwoEqualPiecesTheChosenOneIsSold) {
    Open(kHero, {kSword, kSword});
    // Both pieces are of kind 101 and differ in the serial alone. A sale by kind could take the
    // first one and leave the chosen one.
    const int kept = Hero().GetEqList()[0].Serial;
    TapItem(1);
    EXPECT_FALSE(Marked(*CardItems()[0]));
    const int coins = Coins();
    Tap(CardView("view_equipments"), "btn_sell");
    ASSERT_EQ(Hero().GetEqList().size(), 1u);
    EXPECT_EQ(Hero().GetEqList()[0].Serial, kept);
    // The piece that is left has the same kind and so the same price as the one sold.
    EXPECT_EQ(Coins(), coins + Hero().GetEqList()[0].Price);
    ASSERT_EQ(CardItems().size(), 1u);
    EXPECT_FALSE(Marked(*CardItems()[0]));
}

TEST_F(CardWindowTest, AnotherHerosListStartsWithNothingChosen) {
    // A level-up of another hero switches the window while a piece is chosen: nothing of the first hero's is
    // sold or paid for, and a composition has nothing to work with.
    Open(kHero, {kSword, kLeather});
    TapItem(0);
    TapItem(1);
    // The second hero gets the same two kinds, so a choice carried over by kind or position would
    // find something to sell and to compose.
    Hero(kMagic).AddEq(kSword);
    Hero(kMagic).AddEq(kLeather);
    card->SetStageHero(kMagic);
    card->SetStageCardInfoWin();
    EXPECT_TRUE(card->Equipments().ChoiceEquipmentList().empty());
    EXPECT_FALSE(Marked(*CardItems()[0]));
    const int coins = Coins();
    Tips();
    Tap(CardView("view_equipments"), "btn_sell");
    Tap(CardView("view_equipments"), "btn_compose");
    // 34 and 36 are the answers to an empty choice, for selling and composing in turn.
    EXPECT_EQ(Tips(), (std::vector<int>{34, 36}));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(EqIds(kHero), (std::vector<int>{kSword, kLeather}));
    EXPECT_EQ(EqIds(kMagic), (std::vector<int>{kSword, kLeather}));
    // The same hero set again keeps its choice.
    TapItem(0);
    card->SetStageCardInfoWin();
    EXPECT_EQ(card->Equipments().ChoiceEquipmentList().size(), 1u);
    EXPECT_TRUE(Marked(*CardItems()[0]));
}

TEST_F(CardWindowTest, AChosenPieceThatLeftTheHeroIsNeitherPaidForNorComposed) {
    // The leather leaves by another way than this window (a model change), while it is chosen.
    Open(kHero, {kSword, kLeather, kShield});
    TapItem(0);
    TapItem(1);
    // A copy, because the removal changes the list that the piece is stored in.
    const Equipment leather = Hero().GetEqList()[1];
    Game::GetController<StageController>().RmoveEq(Hero(), leather);
    Tips();
    Tap(CardView("view_equipments"), "btn_compose");
    // No tip at all: this is neither a success (32) nor a missing recipe (35). Composing stops and
    // the lost piece is dropped from the choice, which then holds the sword alone.
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(EqIds(), (std::vector<int>{kSword, kShield}));
    EXPECT_EQ(card->Equipments().ChoiceEquipmentList(), std::vector<int>{Hero().GetEqList()[0].Serial});

    Game::GetController<StageController>().RmoveEq(Hero(), Hero().GetEqList()[0]);
    // With the sword gone too, the shield has moved from index 1 to index 0. The choice now joins
    // a piece that left with one still held.
    TapItem(0); // the shield
    const int coins = Coins();
    Tap(CardView("view_equipments"), "btn_sell");
    EXPECT_TRUE(EqIds().empty());
    EXPECT_EQ(Coins(), coins + Equipment::FromId(kShield).Price); // the sword that left is not paid
}

TEST_F(CardWindowTest, APickForAHeroNoLongerInTheRosterStillClosesTheWindow) {
    pick->SetStageHero(kHero);
    Game::GetController<StageController>().ResetEqStore(0);
    pick->Show();
    // The pick window keeps the hero's number, which from here on finds nobody in the roster.
    Game::GetController<StageHeroController>().RemoveStageCardList(Hero());
    Tips();
    PickItems()[0]->Get<engine::Button>("btn_select").Click();
    EXPECT_TRUE(Tips().empty());
    EXPECT_FALSE(Window("view_heroUpGradeWin")->Owner().ActiveSelf());
    // The store still holds three offers, although nobody received the one picked.
    EXPECT_EQ(TheStage().EqStoreManager.EqStoreList.size(), 3u);
    // Lets a frame pass after the pick, so that anything it left for later still runs inside this
    // test.
    run.driver->RunFrames(1);
}

TEST_F(CardWindowTest, TheStatsShowTheDamageTypeAndRealNumbersInShortestForm) {
    struct Case {
        int heroId;
        const char* damageType;
    };
    for (const Case& c : {Case{kHero, "物理"}, Case{kMagic, "法术"}}) {
        SCOPED_TRACE(c.heroId);
        // The window is already open in the second pass: setting another hero is enough to change
        // what it shows.
        Open(c.heroId);
        const CombatUnit& unit = *Hero(c.heroId).CombatUnit;
        EXPECT_EQ(Read("view_stats", "text_damageType"), c.damageType);
        EXPECT_EQ(Read("view_stats", "text_damage"), std::to_string(unit.Damage.GetFinalDamage()));
        EXPECT_EQ(Read("view_stats", "text_health"), std::to_string(unit.Health.HP()));
    }
    // 102's radar radius 0.6 and attack speed 20; a boot adds 10 % attack speed: 22.
    Open(kHero);
    // 0.6 is written as it is and not as 0.600000, and the whole number 20 has no decimals.
    EXPECT_EQ(Read("view_stats", "text_radarRadius"), "0.6");
    EXPECT_EQ(Read("view_stats", "text_attackSpeed"), "20");
    // The hero is not set again after this: the new piece alone makes the open window recompute 20
    // * 1.1 = 22.
    Hero().AddEq(105);
    EXPECT_EQ(Read("view_stats", "text_attackSpeed"), "22");
}

TEST_F(CardWindowTest, CallingBackAFallenHeroUntilItIsIdleHidesTheButton) {
    StageHero& hero = Hero();
    hero.SetStageCardStatus(StageCardStatus::Death);
    // Two rounds to go, so one paid press is not enough and the button has to survive the first.
    hero.ReviveRounds = 2;
    Open(kHero);
    View& win = CardView();
    EXPECT_TRUE(win.GetObject("btn_callBack").ActiveSelf());
    const int cost = Game::Config().StageHeroCallBackCost;

    // One coin short: tip 24, and neither the rounds nor the button change.
    Coins() = cost - 1;
    Tips();
    Tap(win, "btn_callBack");
    EXPECT_EQ(Tips(), std::vector<int>{24});
    EXPECT_EQ(hero.ReviveRounds, 2);
    EXPECT_TRUE(win.GetObject("btn_callBack").ActiveSelf());

    // Exactly enough for two presses. The purse ending at 0 proves that both were charged the full
    // price.
    Coins() = 2 * cost;
    Tap(win, "btn_callBack");
    EXPECT_EQ(Tips(), std::vector<int>{37});
    EXPECT_EQ(hero.StageCardStatus, StageCardStatus::Death);
    EXPECT_TRUE(win.GetObject("btn_callBack").ActiveSelf());
    // The second press brings the hero to idle, and the button goes at once without the window
    // being filled again.
    Tap(win, "btn_callBack");
    EXPECT_EQ(hero.StageCardStatus, StageCardStatus::Idle);
    EXPECT_FALSE(win.GetObject("btn_callBack").ActiveSelf());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CardWindowTest, SellAndHelpCallBackWithTheKeptHerosId) {
    Open(kHero);
    Played();
    // The callback here just records the number and sells nobody, so the hero is still in the
    // roster for the steps below.
    Tap(CardView(), "btn_sell");
    Tap(CardView(), "btn_help");
    EXPECT_EQ(sold, std::vector<int>{kHero});
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "Click"}));

    // A hero gone from the roster: the kept id shows nothing more and the window keeps its last texts.
    const std::string name = Read("view_baseInfo", "text_cardName");
    // From here on Hero must not be called, since it would put the hero back and undo what is
    // being tested.
    Game::GetController<StageHeroController>().RemoveStageCardList(Hero());
    card->SetStageCardInfoWin();
    EXPECT_EQ(Read("view_baseInfo", "text_cardName"), name);
}

TEST_F(CardWindowTest, ThePickGivesTheOfferToTheHeroAndClosesWithAFreeRedraw) {
    Open(kHero);
    pick->SetStageHero(kHero);
    Game::GetController<StageController>().ResetEqStore(0);
    pick->Show();
    // Copied before the tap, because the pick draws new offers over the list.
    const Equipment offer = TheStage().EqStoreManager.EqStoreList[1];
    const int coins = Coins();
    Tips();
    Played();
    PickItems()[1]->Get<engine::Button>("btn_select").Click();
    EXPECT_EQ(EqIds(), std::vector<int>{offer.EqId});
    EXPECT_EQ(Tips(), std::vector<int>{32});
    // The offer is free for the hero and so is the redraw that follows it.
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Window("view_heroUpGradeWin")->Owner().ActiveSelf());
    EXPECT_EQ(TheStage().EqStoreManager.EqStoreList.size(), 3u); // redrawn
    EXPECT_EQ(PickItems().size(), 3u);
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});
    EXPECT_EQ(TimeScale(), 0.0f); // the card window still holds the battle
    // The card window is open on the same hero and picks up the new piece without being told.
    ASSERT_EQ(CardItems().size(), 1u);

    // Full slots: tip 31, the window still closes and redraws.
    while (static_cast<int>(Hero().GetEqList().size()) < Hero().HeroBaseInfo.EqMax)
        Hero().AddEq(kShield);
    const std::size_t full = Hero().GetEqList().size();
    pick->Show();
    PickItems()[0]->Get<engine::Button>("btn_select").Click();
    EXPECT_EQ(Hero().GetEqList().size(), full);
    EXPECT_EQ(Tips(), std::vector<int>{31});
    EXPECT_FALSE(Window("view_heroUpGradeWin")->Owner().ActiveSelf());
    EXPECT_EQ(TheStage().EqStoreManager.EqStoreList.size(), 3u);
}

TEST_F(CardWindowTest, APaidRedrawShortOfCoinsKeepsTheOffers) {
    pick->Show();
    Game::GetController<StageController>().ResetEqStore(0);
    // The full list is kept to prove below that the refused redraw left the same kinds in the same
    // order.
    const auto offers = TheStage().EqStoreManager.EqStoreList;
    View& win = *Window("view_heroUpGradeWin");
    EXPECT_EQ(win.GetObject("btn_reset").Find("label_price")->GetComponent<engine::Text>()->GetText(), "2");
    // One less than the price of 2 shown on the button.
    Coins() = 1;
    Tips();
    Played();
    Tap(win, "btn_reset");
    EXPECT_EQ(Tips(), std::vector<int>{24});
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(PickItems().size(), offers.size());
    for (std::size_t i = 0; i < offers.size(); ++i)
        EXPECT_EQ(TheStage().EqStoreManager.EqStoreList[i].EqId, offers[i].EqId);
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});

    // Exactly the price: the purse goes to 0 and the window stays open, unlike after a pick.
    Coins() = 2;
    Tap(win, "btn_reset");
    EXPECT_EQ(Tips(), std::vector<int>{5});
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(win.Owner().ActiveSelf());
}

TEST_F(CardWindowTest, BothWindowsAreUsableAndReadable) {
    StageHero& hero = Hero();
    // A fallen hero makes the call-back button appear, so that it is part of what is checked.
    hero.SetStageCardStatus(StageCardStatus::Death);
    Open(kHero, {kSword, kLeather});
    // Brings up a mark and a description, which an untouched window would not have.
    TapItem(0);
    CheckReadable("card window of a fallen hero with two pieces", {"view_stageHeroCardInfoWin"});
    Game::GetController<StageController>().ResetEqStore(0);
    // Shown after the first check, which hid it along with the other children. The card window
    // stays visible beneath, as it would in play.
    pick->Show();
    CheckReadable("pick over the card window", {"view_heroUpGradeWin"}, "view_stageHeroCardInfoWin");
}

// The page's own windows, tapped: a hero's level-up opens both on it and pauses; the pick closes only itself;
// the card window's sale takes the hero off the field and out of the roster, pays its price and resumes.
TEST_F(CardWindowTest, ALevelUpOpensBothWindowsAndTheSaleFromTheCardWindowEndsThePause) {
    engine::UiDriver& ui = *run.driver;
    run.Pages().ToPageWar();
    // This test uses the page's own windows, so the fixture's copy is put away to keep it from
    // covering them.
    page->SetActive(false);
    StageHero& hero = Hero();
    // Puts the hero on the field as well as in the roster, so that the sale has both to clear.
    CombatHero& unit = Game::GetController<StagePlayerSpawnController>().SpawnCombatHero(kHero, 540, 900);
    TheStage().CombatHeroManager.AddCombatHeroList(unit);
    Game::SendEvent(GameEvents::Stage_HeroUp, kHero);
    ui.RunFrames(1);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(ui.IsActiveSelf("page_war/view_stageHeroCardInfoWin"));
    EXPECT_TRUE(ui.IsActiveSelf("page_war/view_heroUpGradeWin"));
    EXPECT_EQ(ui.ReadText("page_war/view_stageHeroCardInfoWin/view_baseInfo/text_cardName"),
              hero.HeroBaseInfo.Name);

    // Noted before the click, since the pick replaces the offers.
    const int offer = TheStage().EqStoreManager.EqStoreList[0].EqId;
    ui.Click("page_war/view_heroUpGradeWin//prefab_eq[0]/btn_select");
    EXPECT_FALSE(ui.IsActiveSelf("page_war/view_heroUpGradeWin"));
    EXPECT_EQ(EqIds(), std::vector<int>{offer});
    // The card window under the pick shows the new piece, and the battle is still held because
    // that window stays open.
    EXPECT_EQ(ui.ReadText("page_war/view_stageHeroCardInfoWin/view_equipments/text_count"), "1");
    EXPECT_EQ(TimeScale(), 0.0f);

    // Read before the sale, since the reference to the hero must not be used once it has left the
    // roster. The price is taken after the pick, with the new piece already held.
    const int price = hero.GetSellPrice();
    const int coins = Coins();
    const std::size_t heroes = TheStage().StageHeroManager.StageHeroList().size();
    ui.Click("page_war/view_stageHeroCardInfoWin/btn_sell");
    EXPECT_FALSE(ui.IsActiveSelf("page_war/view_stageHeroCardInfoWin"));
    EXPECT_EQ(TheStage().StageHeroManager.GetStageHero(kHero), nullptr);
    EXPECT_EQ(TheStage().StageHeroManager.StageHeroList().size(), heroes - 1);
    EXPECT_EQ(TheStage().CombatHeroManager.GetCombatHero(kHero), nullptr);
    // The purse has a limit, so a sale near it brings in less than the price.
    EXPECT_EQ(Coins(), std::min(coins + price, TheStage().StageCoinManager.CoinLimit));
    EXPECT_EQ(TimeScale(), 1.0f);
    // Runs one frame with the hero gone, so that an update still reaching for it would show up
    // here.
    ui.RunFrames(1);
}

} // namespace
