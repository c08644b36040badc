/*
 * Runs a whole game in a temporary folder and lets tests click, read and check widgets by their
 * path. The constructor installs MenuActions that write to a shared record, which has to happen
 * before SetUp starts the game. SetUp runs until the game is usable and then begins to collect tip
 * numbers. A test acts through Click and compares the widgets, calls and tips afterwards.
 */
#pragma once

// The real game scene on a new player's profile, driven through the UI; the menus' calls into the run
// model and the platform are recorded instead of made.

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/driver/UiDriver.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"
#include "ui/MenuActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MenuTest : public ::testing::Test {
protected:
    // The texts in made keep the order of calls across the different actions. Stage types go to
    // their own list, so they do not appear in made.
    struct Calls {
        std::vector<std::string> made; // "startWar 2", "skipWar 1 paying", "video 3", "cdkey <code>"
        std::vector<int> stageTypes;
        std::string link;
    };

    MenuTest() {
        MenuActions actions;
        // Each action holds its own copy of the shared pointer. The fixture's calls member is
        // destroyed before run, and the copies keep the record alive for the game until then.
        actions.setStageType = [c = calls](int s) { c->stageTypes.push_back(s); };
        // The function passed in is dropped, so nothing the menu hangs on it takes place in these
        // tests.
        actions.startWar = [c = calls](int g, std::function<void()>) {
            c->made.push_back("startWar " + std::to_string(g));
        };
        actions.skipWar = [c = calls](int g, bool paying) {
            c->made.push_back("skipWar " + std::to_string(g) + (paying ? " paying" : " free"));
        };
        actions.playRewardVideoAd = [c = calls](int r) { c->made.push_back("video " + std::to_string(r)); };
        actions.openCDKey = [c = calls](const std::string& code) { c->made.push_back("cdkey " + code); };
        // Reads link when called, so a test can set it after the game has started.
        actions.chatGroupLink = [c = calls] { return c->link; };
        run.menuActions = actions;
    }

    void SetUp() override {
        run.StartUntilUsable();
        // Registered after the start, so tips shown while starting are not in the list.
        Game::RegEvent(GameEvents::showTips,
                       [t = tips](const AOT::Utls::ObjectBag& bag) { t->push_back(bag.Get<int>(0)); });
    }

    engine::UiDriver& ui() { return *run.driver; }
    void Click(const std::string& path) { ui().Click(path); }
    bool Shown(const std::string& path) { return ui().IsActive(path); }
    std::string Read(const std::string& path) { return ui().ReadText(path); }
    // Runs frames until the transaction's network cover is down.
    void UntilIdle() {
        run.engine.RunUntil([this] { return !ui().IsActive("page_networkRequest"); }, 600);
    }
    // -1 means that no tip has been shown since SetUp.
    int LastTip() const { return tips->empty() ? -1 : tips->back(); }

    // Must stay above run, which is built from its path and has to be destroyed first.
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run{data.Path(), 7};
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::shared_ptr<std::vector<int>> tips = std::make_shared<std::vector<int>>();
};
