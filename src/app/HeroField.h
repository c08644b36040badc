#pragma once

#include <filesystem>

namespace engine {
class IRandom;
class Scene;
} // namespace engine
class Game;
class GameTemplates;

// The hero side of the battlefield on the game scene, from the scene's templates: "GridHandler" (an engine
// Grid from scene.json, GridSize at least 12 x 25, every placement point mapping back to its cell),
// "ControlWand", "PlayerSpawner" (a fork of the scene's random), "SpecialSkillTarget" (Center and TS1..TS9 as
// children), the main camera and the skill target marker's picture. Sets Game's gridHandler, ControlWand,
// playerSpawner and specialSkillTarget. Throws std::invalid_argument naming the file and value.
void AddHeroField(engine::Scene& scene, Game& game, const std::filesystem::path& dataRoot,
                  GameTemplates& templates, engine::IRandom& random);

// Start-up step 5, the hero side: GridHandler::Init, ControlWand::Init (before the run state is made).
void InitHeroGridAndWand(Game& game);
// Start-up step 5, after the stage handler: SpecialSkillTarget::Init.
void InitSkillTargets(Game& game);
