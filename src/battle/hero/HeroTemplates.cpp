/*
 * Ties the hero unit's template kinds to factories that build their components from template
 * params. Each factory makes its component, asks the params for the named references and returns
 * it; the handles are filled by callbacks that run when a node is handed over. Bind adds a type
 * check for references that must name a node with a certain component. Template names are looked
 * up in the library when a spawner is built.
 */
#include "battle/hero/HeroTemplates.h"

#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroAnimController.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/hero/HeroCooldownHandler.h"
#include "battle/hero/HeroRadar.h"
#include "battle/hero/HeroSkillHandler.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/wand/DragableUnit.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/SkillController.h"
#include "battle/widgets/WordsController.h"
#include "engine/base/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"
#include "engine/template/TemplateParams.h"
#include "engine/trigger2d/CircleCollider.h"

namespace {

// The text the params put before a message about `key`, for errors found once the params are gone.
std::string MessagePrefix(const engine::TemplateParams& p, std::string_view key) {
    // Fail is called with an empty message just to catch what it throws: the text left in what()
    // is the prefix itself.
    try {
        p.Fail(key, "");
    } catch (const engine::TemplateError& e) {
        return e.what();
    }
}

// A reference to a node that carries a component of type T, bound into the handle (which lives in
// the component the factory returns).
template <class T>
void Bind(engine::TemplateParams& p, std::string_view key, engine::Handle<T>& handle, bool required = true) {
    // Built now and copied into the callback, which must not touch p when it runs.
    std::string prefix = MessagePrefix(p, key);
    p.Reference(
        key,
        [&handle, prefix](engine::GameObject& o) {
            T* part = o.GetComponent<T>();
            // A node that is found but lacks the component throws even when `required` is false;
            // that flag is just passed on to the params.
            if (!part)
                throw engine::TemplateError(prefix + "node '" + o.Name() + "' has no such component");
            handle = part;
        },
        required);
}

} // namespace

void RegisterHeroComponents(engine::ComponentRegistry& registry, engine::TemplateLibrary& templates) {
    registry.Register("CombatHero", [](engine::TemplateParams& p) {
        auto hero = std::make_unique<CombatHero>();
        // The callbacks keep references to these handles. Returning the unique_ptr moves the
        // pointer and not the hero, so the references stay good.
        CombatHero& h = *hero;
        Bind(p, "heroSprite", h.HeroSprite);
        Bind(p, "heroAnimController", h.HeroAnimController);
        Bind(p, "heroRadar", h.HeroRadar);
        Bind(p, "selfCollider", h.SelfCollider);
        Bind(p, "heroCooldownHandler", h.HeroCooldownHandler);
        Bind(p, "heroSkillHandler", h.HeroSkillHandler);
        Bind(p, "heroBulletSpawner", h.HeroBulletSpawner);
        Bind(p, "toBeMonsterTargetUnit", h.ToBeMonsterTargetUnit);
        Bind(p, "dragableUnit", h.DragableUnit);
        Bind(p, "healthBarController", h.HealthBarController);
        Bind(p, "figureController", h.FigureController);
        Bind(p, "wordsController", h.WordsController);
        Bind(p, "skillController", h.SkillController);
        return hero;
    });
    registry.Register("HeroAnimController",
                      [](engine::TemplateParams&) { return std::make_unique<HeroAnimController>(); });
    registry.Register("HeroCooldownHandler",
                      [](engine::TemplateParams&) { return std::make_unique<HeroCooldownHandler>(); });
    registry.Register("HeroSkillHandler", [](engine::TemplateParams& p) {
        auto skills = std::make_unique<HeroSkillHandler>();
        Bind(p, "heroBulletSpawner", skills->HeroBulletSpawner);
        return skills;
    });
    registry.Register("HeroRadar", [](engine::TemplateParams& p) {
        auto radar = std::make_unique<HeroRadar>();
        // Takes the node itself, with no component check, so Bind isn't used. The raw pointer
        // stays usable after the unique_ptr is returned.
        p.Reference("radarSprite", [raw = radar.get()](engine::GameObject& o) { raw->RadarSprite = o; });
        return radar;
    });
    registry.Register("HeroBulletSpawner", [&templates](engine::TemplateParams& p) {
        auto spawner = std::make_unique<HeroBulletSpawner>();
        // Resolved on each build, so the bullet template may be added after registration but must
        // be there before a spawner is made.
        spawner->HeroBullet = &templates.Get(p.String("bullet")).Root();
        return spawner;
    });
    registry.Register("DragableUnit",
                      [](engine::TemplateParams&) { return std::make_unique<DragableUnit>(); });
}
