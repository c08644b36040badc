#pragma once

#include "engine/base/Event.h"

#include <string>

class Coin;
class CombatHero;
class CombatMonster;
class DeathWords;
class Item;
class MonsterBullet;
class Tomb;

// What the battle field asks of the running run: its registries of monsters, monster bullets and pickups,
// its experience, its killing heroes' roster entries and its stage counter. The scene set-up connects the
// run state (Stage) to the stage handler through one of these; tests connect a small fake.
class IFieldRun {
public:
    struct StageCounter {
        int stageType = 0; // 0 a group's stage, 1 the story stage
        int stageId = 0;
        int storyStageId = 0; // the story id the run kept at its start
        bool isLastStage = false;
    };

    virtual ~IFieldRun() = default;

    // MonsterManager: a monster joins the field (a boss is announced there), leaves it (back to its pool),
    // a boss died (the stage is won); raised for every monster that leaves.
    virtual void AddMonsterList(CombatMonster& combatMonster) = 0;
    virtual void RemoveMonsterList(CombatMonster& combatMonster) = 0;
    virtual void SendBossDie() = 0;
    virtual engine::Event<CombatMonster&>& OnMonsterRemoveList() = 0;

    // The registries that own what the field makes.
    virtual void AddMonsterBullet(MonsterBullet& monsterBullet) = 0;
    virtual void AddCoin(Coin& coin) = 0;
    virtual void AddItem(Item& item) = 0;
    virtual void AddTomb(Tomb& tomb) = 0;
    virtual void AddDeathWords(DeathWords& deathWords) = 0;

    // The run's experience; the killing hero's roster entry gains experience or an equipment.
    virtual void IncreaseExp(int exp) = 0;
    virtual void AddExpByMonsterDie(CombatHero& combatHero, int exp) = 0;
    virtual void AddEq(CombatHero& combatHero, int eqId) = 0;
    // The roster hero's display name (log lines).
    virtual std::string HeroName(CombatHero& combatHero) const = 0;

    virtual StageCounter Counter() const = 0;
};
