/*
 * Loads the shipped hero template and checks that the CombatHero component holds the right parts,
 * with the tags, layers, offsets and sizes expected of them. Main parts are reached in two ways,
 * by path with Find and through the unit's handles, and the results are compared by address. The
 * hero's bullet and the grid cell come from the same GameTemplates object.
 */
#include "app/GameTemplates.h"

#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/hero/HeroRadar.h"
#include "battle/hero/HeroSkillHandler.h"
#include "battle/layers/GameLayers.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/widgets/SkillController.h"
#include "data/ShippedData.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/ui/Button.h"
#include "support/Files.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

TEST(HeroTemplates, TheHeroUnitBindsItsPartsWithTheirLayersTagsAndSizes) {
    engine::Engine engine;
    const engine::SpriteCatalog catalog = engine::SpriteCatalog::FromAssetsJson(
        engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json"));
    GameTemplates templates(shipped::DataRoot() / "templates", catalog);
    // No LoadUnitTemplates call comes before this, so Get alone has to deliver the template.
    const GameObject& hero = templates.Get("battle/Hero").Root();
    const CombatHero* unit = hero.GetComponent<CombatHero>();
    // The checks below dereference unit, so the test stops here when the component is absent.
    ASSERT_NE(unit, nullptr);

    const GameObject* radar = hero.Find("HeroRadar");
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(unit->HeroRadar.Get(), radar->GetComponent<HeroRadar>());
    EXPECT_EQ(radar->Layer(), GameLayers::HeroRadar);
    EXPECT_EQ(radar->Tag(), "Untagged");
    EXPECT_EQ(unit->HeroRadar->RadarSprite.Get(), hero.Find("HeroRadar/RadarSprite"));

    const GameObject* body = hero.Find("SelfCollider");
    ASSERT_NE(body, nullptr);
    // Tag and body layer are expected on this child, which also carries the component that
    // monsters' targeting handle refers to further down.
    EXPECT_EQ(body->Tag(), "Hero");
    EXPECT_EQ(body->Layer(), GameLayers::HeroBody);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().z, 3);
    EXPECT_FLOAT_EQ(unit->SelfCollider->WorldRadius(), 0.15f);

    const GameObject* spawnerObject = hero.Find("HeroBulletSpawner");
    ASSERT_NE(spawnerObject, nullptr);
    EXPECT_FLOAT_EQ(spawnerObject->GetTransform().LocalPosition().y, 0.1f);
    EXPECT_FLOAT_EQ(spawnerObject->GetTransform().LocalPosition().z, 3);
    const HeroBulletSpawner* spawner = unit->HeroBulletSpawner.Get();
    ASSERT_EQ(spawner, spawnerObject->GetComponent<HeroBulletSpawner>());
    // Compares addresses: the spawner must hold the very root that Get returns, so a second load
    // of the bullet template would fail here.
    EXPECT_EQ(spawner->HeroBullet.Get(), &templates.Get("battle/HeroBullet").Root());
    // The skill handler and the unit must share one spawner.
    EXPECT_EQ(unit->HeroSkillHandler->HeroBulletSpawner.Get(), spawner);
    // For this part and the next three, being bound is enough.
    EXPECT_NE(unit->HeroCooldownHandler.Get(), nullptr);
    EXPECT_NE(unit->DragableUnit.Get(), nullptr);
    EXPECT_NE(unit->HeroAnimController.Get(), nullptr);
    EXPECT_NE(unit->HeroSprite.Get(), nullptr);
    EXPECT_EQ(unit->ToBeMonsterTargetUnit.Get(), body->GetComponent<ToBeMonsterTargetUnit>());
    EXPECT_NE(unit->HealthBarController.Get(), nullptr);
    EXPECT_NE(unit->FigureController.Get(), nullptr);
    EXPECT_NE(unit->WordsController.Get(), nullptr);
    // An ASSERT, because the next check goes through this handle to the button.
    ASSERT_NE(unit->SkillController.Get(), nullptr);
    EXPECT_FALSE(unit->SkillController->SkillButton->Owner().ActiveSelf()); // hidden until a battle starts

    const GameObject& bullet = templates.Get("battle/HeroBullet").Root();
    EXPECT_FLOAT_EQ(bullet.GetComponent<engine::CircleCollider>()->WorldRadius(), 0.5f);
    EXPECT_FLOAT_EQ(templates.Get("battle/GridCell").Root().GetTransform().LocalScale().x, 0.35f);
}

} // namespace
