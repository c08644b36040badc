/*
 * Connects the menus with the game. MakeMenuActions packs calls into the run model and the
 * platform services as callbacks, AddPages builds the canvas and its UIManager, hands it those
 * callbacks and fills it with one instance of each screen, and InitGamePages later runs the
 * manager's Init. The callbacks look up Game's parts when they are called, not when they are made,
 * so they can be built before those parts exist.
 */
#include "app/PageScene.h"

#include "app/GameServices.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTemplates.h"
#include "engine/util/Random.h"
#include "platform/ads/VideoAD.h"
#include "platform/cdkey/CDKeyHandle.h"
#include "platform/settings/PlatformSettings.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/stage/Stage.h"
#include "run/stage/StageTypeManager.h"
#include "ui/MenuActions.h"
#include "ui/UIManager.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace fs = std::filesystem;

// chatGroupLink keeps a reference to `services`, which must therefore outlive the returned
// actions. The other callbacks capture nothing.
MenuActions MakeMenuActions(GameServices& services) {
    MenuActions actions;
    actions.playRewardVideoAd = [](int rewardId) { Game::VideoAd().PlayRewardVideoAd(rewardId); };
    actions.openCDKey = [](const std::string& code) { Game::CDKeyHandle().Open(code); };
    actions.chatGroupLink = [&services] { return services.Platform().chatGroupUrl; };
    actions.setStageType = [](int stageType) {
        // The cast checks no range: the number is stored as given, so the caller must pass a value
        // of StageType.
        Game::World().Stage().StageTypeManager.stageType = static_cast<StageType>(stageType);
    };
    // `toPageWar` is not called here but moved on to StartWar.
    actions.startWar = [](int groupId, std::function<void()> toPageWar) {
        Game::GetController<MainController>().StartWar(groupId, std::move(toPageWar));
    };
    actions.skipWar = [](int groupId, bool paying) {
        Game::GetController<MainController>().SkipWar(groupId, paying);
    };
    return actions;
}

UIManager& AddPages(engine::Scene& scene, Game& game, const fs::path& dataRoot, engine::IRandom& random,
                    MenuActions actions) {
    const engine::ReadTextResult assets = engine::ReadWholeFile(dataRoot / "assets.json");
    if (!assets.text)
        throw std::invalid_argument((dataRoot / "assets.json").string() + ": cannot be read");
    const engine::SpriteCatalog catalog = engine::SpriteCatalog::FromAssetsJson(*assets.text);
    engine::ComponentRegistry registry;
    engine::RegisterUiComponents(registry, &catalog);
    // The screens need the view components as well as the general UI ones: the root of each must
    // carry a View, or the loop below throws.
    AOT::Views::RegisterViewComponents(registry);
    engine::TemplateLibrary library(dataRoot / "templates", registry);

    // The canvas lays out, draws and takes the pointer through the UI system (headless runs too).
    engine::UiSystem::Install(scene.GetEngine());
    engine::GameObject& canvasObject = scene.Create("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    UIManager& manager = canvasObject.AddComponent<UIManager>(random.Fork(), std::move(actions));

    // Back to front: a tip sent inside a change step shows above the network cover.
    const std::pair<const char*, engine::Handle<AOT::Views::View> UIManager::*> screens[] = {
        {"page_main", &UIManager::page_main},
        {"page_hero", &UIManager::page_hero},
        {"page_chest", &UIManager::page_chest},
        {"page_rank", &UIManager::page_rank},
        {"page_setting", &UIManager::page_setting},
        {"page_war", &UIManager::page_war},
        {"ui_top", &UIManager::ui_top},
        {"ui_bottom", &UIManager::ui_bottom},
        {"window_reward", &UIManager::window_reward},
        {"page_help", &UIManager::page_help},
        {"page_platformLogin", &UIManager::page_platformLogin},
        {"page_pullSaves", &UIManager::page_pullSaves},
        {"page_networkRequest", &UIManager::page_networkRequest},
        {"page_networkRequestFailed", &UIManager::page_networkRequestFailed},
        {"page_tips", &UIManager::page_tips},
    };
    // The row order sets the order of the instances under the canvas. The row "page_main" loads
    // the template ui/page_main and puts its View in manager.page_main; a new screen needs a
    // template, a UIManager field and a row at its depth.
    for (const auto& [name, field] : screens) {
        const engine::ObjectTemplate& screen = library.Get(std::string("ui/") + name);
        engine::GameObject& copy = scene.Instantiate(screen.Root(), &canvasObject);
        auto* view = copy.GetComponent<AOT::Views::View>();
        if (!view)
            throw std::invalid_argument(screen.Source() + ": the root " + name + " has no View");
        manager.*field = view;
    }
    // Set last, so when a screen fails to load, Game is not given a half-filled manager.
    game.UIManager = &manager;
    return manager;
}

// Needs AddPages to have finished. A missing manager is a mistake in the order of calls, not bad
// data, hence logic_error.
void InitGamePages(Game& game) {
    UIManager* manager = game.UIManager.Get();
    if (!manager)
        throw std::logic_error("InitPages: the scene has no page manager");
    manager->Init();
}
