#pragma once

#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterRadar.h"
#include "core/data/DesignData.h"
#include "core/game/GameRootFixture.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/util/Random.h"

#include <memory>

namespace field_test {

// A game root with design data the battle field reads: a few monster rows and the tuning values.
class FieldFixture : public gamecore_test::GameRootFixture {
protected:
    DesignData* design = nullptr;

    void SetUp() override {
        GameRootFixture::SetUp();
        auto data = std::make_unique<DesignData>();
        data->config.DiznessLimitValue = 2;
        data->config.GreatWallHp = 1000;
        data->dataTable.MonsterDatas[1] = MonsterRow(1);
        design = data.get();
        game->SetDesignData(std::move(data));
        game->RecordInstance();
    }

    // A plain melee monster: 100 hit points, 10 damage, attack speed 15 (a 2 s clock), radar 1.
    static MonsterData MonsterRow(int id) {
        MonsterData row;
        row.MonsterId = id;
        row.Name = "monster" + std::to_string(id);
        row.Damage = 10;
        row.HealthMax = 100;
        row.AttackSpeed = 15;
        row.RadarRadius = 1;
        row.MoveSpeed = 1;
        return row;
    }

    // A monster object with its radar child, initialised as `id`.
    CombatMonster& MakeMonster(int id = 1) {
        engine::GameObject& object = engine.ActiveScene().Create("Monster");
        object.SetTag("Monster");
        auto& monster = object.AddComponent<CombatMonster>();
        monster.SetRandom(std::make_unique<engine::Random>(7));
        engine::GameObject& radarObject = engine.ActiveScene().Create("MonsterRadar", &object);
        auto& radar = radarObject.AddComponent<MonsterRadar>();
        radar._circleCollider2D = &radarObject.AddComponent<engine::CircleCollider>(0.5f);
        monster.MonsterRadar = &radar;
        monster.Init(id);
        return monster;
    }

    // One engine frame, then the unit's Playing update (the loop's call).
    template <class Unit> void PlayingFrame(Unit& unit) {
        engine.Tick();
        unit.PlayingUpdate();
    }
};

} // namespace field_test
