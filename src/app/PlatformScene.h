#pragma once

namespace engine {
class Scene;
}
class Game;
class GameServices;

// The game scene's platform services: "VideoAD" (rewarded videos on the stand-in's ad kit) and "CDKeyHandle"
// (gift codes through the HTTP client), set on the root as game.videoAd and game.cDKeyHandle.
void AddPlatformServices(engine::Scene& scene, Game& game, GameServices& services);
