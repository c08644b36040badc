/*
 * Passes the battle field's calls on to the managers of the current run, so the field needs only
 * the interface. Every call fetches the stage through the world function and keeps nothing between
 * calls, so a replaced run state is picked up at once. Calls about a hero first translate the
 * field unit into its roster entry by id.
 */
#include "run/stage/StageFieldRun.h"

#include "battle/hero/CombatHero.h"
#include "profile/world/World.h"
#include "run/controllers/StageController.h"
#include "run/stage/Stage.h"

::Stage& StageFieldRun::Stage() const {
    return _world().Stage();
}

StageHero* StageFieldRun::RosterHero(CombatHero& combatHero) const {
    // Gives null when the roster lacks the hero, so each caller has to test the result.
    return Stage().StageHeroManager.GetStageHero(combatHero.HeroId());
}

void StageFieldRun::AddMonsterList(CombatMonster& combatMonster) {
    Stage().MonsterManager.AddMonsterList(combatMonster);
}

void StageFieldRun::RemoveMonsterList(CombatMonster& combatMonster) {
    Stage().MonsterManager.RemoveMonsterList(combatMonster);
}

void StageFieldRun::SendBossDie() {
    Stage().MonsterManager.SendBossDie();
}

engine::Event<CombatMonster&>& StageFieldRun::OnMonsterRemoveList() {
    // The event belongs to the current stage's MonsterManager: a reference kept beyond that stage
    // would dangle, and a new stage needs a new subscription.
    return Stage().MonsterManager.OnRemoveList;
}

void StageFieldRun::AddMonsterBullet(MonsterBullet& monsterBullet) {
    Stage().MonsterBulletManager.AddBulletList(monsterBullet);
}

void StageFieldRun::AddCoin(Coin& coin) {
    Stage().CoinManager.AddCoinList(coin);
}

void StageFieldRun::AddItem(Item& item) {
    Stage().ItemManager.AddList(item);
}

void StageFieldRun::AddTomb(Tomb& tomb) {
    Stage().TombManager.AddList(tomb);
}

void StageFieldRun::AddDeathWords(DeathWords& deathWords) {
    Stage().DeathWordsManager.AddList(deathWords);
}

void StageFieldRun::IncreaseExp(int exp) {
    Stage().StageExpManager.IncreaseExp(exp);
}

void StageFieldRun::AddExpByMonsterDie(CombatHero& combatHero, int exp) {
    if (StageHero* hero = RosterHero(combatHero))
        hero->AddExpByMonsterDie(exp);
}

void StageFieldRun::AddEq(CombatHero& combatHero, int eqId) {
    // The piece goes through a controller made for this one call on the same world function, not
    // straight into the hero.
    if (StageHero* hero = RosterHero(combatHero))
        StageController(_world).AddEq(*hero, eqId);
}

std::string StageFieldRun::HeroName(CombatHero& combatHero) const {
    const StageHero* hero = RosterHero(combatHero);
    // A hero missing from the roster gives an empty name.
    return hero ? hero->HeroBaseInfo.Name : std::string();
}

IFieldRun::StageCounter StageFieldRun::Counter() const {
    const ::Stage& stage = Stage();
    // The braces fill the fields by position, so this order must follow the struct's declaration.
    return StageCounter{static_cast<int>(stage.StageTypeManager.stageType), stage.StageIndexCounter.StageId,
                        stage.StageTypeManager.StoryStageId, stage.StageIndexCounter.IsLastStage};
}
