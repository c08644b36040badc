#pragma once

#include <filesystem>

namespace engine {
class IRandom;
class Scene;
} // namespace engine

class Game;

// The battle field's scene objects, from data/scene.json and data/templates: "Templates" (the game's template
// kinds and library, every unit template loaded, so a broken one stops the scene naming file and child),
// "GreatWall" (a box tagged "GreatWall" on the wall layer), "Map" (the field area a wild monster leaves),
// "StageHandler" with the spawn points in scene order and the wave ticker, and the templates of the monster
// and death-text pools. Throws std::invalid_argument for a scene without a normal or a wild spawn point.
void AddBattleField(engine::Scene& scene, Game& game, const std::filesystem::path& dataRoot,
                    engine::IRandom& random);

// Start-up step 5's part of the field: the spawn-point lists and the wave ticker join the game-mode loop.
void InitBattleField(Game& game);
