#pragma once

namespace engine {
class ComponentRegistry;
class TemplateLibrary;
} // namespace engine

// The template kinds of the hero unit: "CombatHero" (references to its parts: heroSprite, heroAnimController,
// heroRadar, selfCollider, heroCooldownHandler, heroSkillHandler, heroBulletSpawner, toBeMonsterTargetUnit,
// dragableUnit, toBeMonsterTargetUnit, healthBarController, figureController, wordsController,
// skillController),
// "HeroAnimController", "HeroCooldownHandler", "HeroSkillHandler" (heroBulletSpawner), "HeroRadar"
// (radarSprite), "HeroBulletSpawner" (bullet: a template name of the library, e.g. "battle/HeroBullet") and
// "DragableUnit". The library must outlive the registry.
void RegisterHeroComponents(engine::ComponentRegistry& registry, engine::TemplateLibrary& templates);
