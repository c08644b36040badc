#include "app/GameServices.h"

#include "app/DataRoot.h"
#include "app/GameSavesSetup.h"
#include "battle/layers/GameLayers.h"
#include "core/game/Game.h"
#include "engine/base/Dispatcher.h"
#include "engine/base/Engine.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/files/DiskFileStore.h"
#include "engine/files/DiskWorker.h"
#include "engine/http/HttpClient.h"
#include "engine/trigger2d/Physics2D.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "platform/login/PlatformSession.h"
#include "profile/chests/RewardTally.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "sdk/standin/Standin.h"

GameServices::GameServices(engine::Engine& engine, GameServicesSettings settings)
    : _engine(engine), _dataDir(std::move(settings.dataDir)),
      _platform(LoadPlatformSettings(GameDataRoot() / "platform.json", _dataDir / "platform.json")),
      _clock(std::move(settings.clock)), _random(std::make_unique<engine::Random>(settings.seed)),
      _files(std::make_unique<engine::DiskFileStore>()) {
    if (!_clock)
        _clock = std::make_unique<engine::SystemClock>();
    // The client posts through a reference to the engine's dispatcher, so the engine has to
    // outlive it.
    _http = std::make_unique<engine::HttpClient>([&dispatcher =
                                                      engine.GetDispatcher()](std::function<void()> work) {
        dispatcher.Post(std::move(work), engine::Lifetime()); // a reply is delivered whatever ends meanwhile
    });
    // Without diskThread this stays null, and SetDisk and SavesPlatform pass that null on.
    if (settings.diskThread)
        _disk = std::make_unique<engine::DiskWorker>(engine.GetDispatcher());
    _standin =
        std::make_unique<sdk::Standin>(engine.GetDispatcher(), *_clock, *_random, *_files, *_http, _dataDir);
    // The cloud records' commits and the local save's writes share the one disk thread, in call order.
    _standin->Context().SetDisk(_disk.get());
    _standin->ServeGiftCodes(GameDataRoot() / "standin" / "giftcodes.json");
    _session = std::make_unique<PlatformSession>(PlatformSession::Services{
        .account = _standin->Account(),
        .backend = _standin->Backend(),
        .compliance = _standin->Compliance(),
        .settings = _platform,
        .loadScene = [&engine](const std::string& name) { engine.GetScenes().LoadScene(name); }});

    engine::Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());
    Game::InstallSharedObjects(MakeOwned<SkipChestCounter>(), MakeOwned<CDKeyRewardCounter>(),
                               MakeOwned<MerchantGoodsPool>(_random->Fork()),
                               MakeOwned<StageRewardCounter>());
}

GameServices::~GameServices() {
    // Runs in the destructor body, while the members still exist for the ending scene objects to
    // use.
    _engine.TearDown();
    Game::InstallSharedObjects({}, {}, {}, {});
}

engine::IRandom& GameServices::Random() {
    return *_random;
}

engine::IFileStore& GameServices::Files() {
    return *_files;
}

std::pair<std::string, std::string> GameServices::User() const {
    // No user gives two empty strings here, whereas GameWiring::GetUser throws in the same case.
    const auto& user = _session->backendUser;
    if (!user)
        return {};
    return {user->objectId, user->Attribute("nickname")};
}

GameSavesPlatform GameServices::SavesPlatform() {
    // Filled by position, so this order must follow the declaration of GameSavesPlatform.
    return GameSavesPlatform{_standin->CloudSave(),
                             _standin->Backend(),
                             _standin->Permissions(),
                             *_http,
                             *_files,
                             *_clock,
                             _dataDir,
                             _disk.get()};
}
