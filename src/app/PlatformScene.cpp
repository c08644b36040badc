/*
 * Creates the rewarded video and gift code components, each on its own object, from the platform
 * settings and shared services, and stores them on Game, where the menu callbacks reach them.
 */
#include "app/PlatformScene.h"

#include "app/GameServices.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/http/HttpClient.h"
#include "engine/util/Random.h"
#include "platform/ads/VideoAD.h"
#include "platform/cdkey/CDKeyHandle.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "sdk/standin/Standin.h"

void AddPlatformServices(engine::Scene& scene, Game& game, GameServices& services) {
    const PlatformSettings& platform = services.Platform();
    VideoAD::Settings ads{.mediaId = platform.adMediaId,
                          .mediaName = platform.adMediaName,
                          .mediaKey = platform.adMediaKey,
                          .spaceId = platform.adSpaceId,
                          .rewardName = platform.adRewardName,
                          .clientId = platform.clientId,
                          .debugLog = platform.adDebugLog};
    // Reward 2 goes to the run's purse (the run state of the game's World).
    VideoAD::Rewards rewards;
    // The purse is looked up when a reward is paid, not now, so the run state need not exist yet
    // while the scene is being built.
    rewards.addRunCoins = [](int coins) { Game::World().Stage().StageCoinManager.IncreaseCoinCount(coins); };
    game.videoAd = &scene.Create("VideoAD").AddComponent<VideoAD>(services.Standin().Ads(), services.Clock(),
                                                                  std::move(ads), std::move(rewards));

    // Designated initialisers must follow the order in which the members are declared, so a new
    // field goes in at its declared place. The fork gives gift codes a random stream of their own.
    CDKeyHandle::Services cdKey{.http = services.Http(),
                                .clock = services.Clock(),
                                .random = services.Random().Fork(),
                                .clientId = platform.clientId,
                                .serviceUrl = platform.giftCodeUrl,
                                .getUser = {},
                                .transaction = {},
                                .addToTally = {},
                                .addToWealth = {},
                                .showTips = {},
                                .networkRequest = {},
                                .openCDKey = {}};
    game.cDKeyHandle = &scene.Create("CDKeyHandle").AddComponent<CDKeyHandle>(std::move(cdKey));
}
