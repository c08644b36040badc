#pragma once

#include "profile/cards/HeroBaseInfo.h"
#include "run/roster/EqManager.h"
#include "run/roster/StageCardStatus.h"

#include <memory>
#include <vector>

class CombatUnit;
class Stage;

// A hero owned in the current run: its stats (shared with its unit on the field), base information,
// equipment, in-run star and grade, duplicates, experience, revive countdown and card status.
class StageHero {
public:
    // From the hero's table row (std::out_of_range when missing); StarLimit is the star of the player's card
    // of the hero (0 without one).
    StageHero(::Stage& stage, int heroId);
    ~StageHero();
    StageHero(const StageHero&) = delete;
    StageHero& operator=(const StageHero&) = delete;

    int HeroId() const { return HeroBaseInfo.HeroId; }

    // A duplicate: toward the next star, or card experience at the star limit.
    void AddNum();
    void AddExpByCard();
    void AddExpSelf(int exp);
    void AddExpByMonsterDie(int exp);
    // Raises every star the duplicates pay for, stopping at StarLimit and at the table's end.
    void TryUpStar();
    // At most one grade per call.
    void TryUpGrade();

    void AddEq(int eqId);
    void RemoveEq(const Equipment& equipment);
    const std::vector<Equipment>& GetEqList() const { return EqManager.List; }
    // Every equipment layer rebuilt from the pieces held; "Stage_StageCardCombatUnit_Update".
    void UpdateCombatUnitByEq();
    // The modifiable base values back to base (EqMax: base + Star), then the held special pieces (511, 508,
    // 510, 512, 507); a changed ConsumeEnergy is announced; "Stage_StageCardBaseInfo_Update".
    void UpdateHeroBaseInfoByEq();

    void SetStageCardStatus(StageCardStatus s);
    // A Death card one round nearer its return; Idle again at 0 or below.
    void SubReviveRounds();
    void ResetReviveRounds();
    // (Num + 1 + the star-up costs paid) x Price, at least 0.
    int GetSellPrice() const;

    std::shared_ptr<::CombatUnit> CombatUnit;
    ::HeroBaseInfo HeroBaseInfo;
    ::EqManager EqManager;
    int Star = 0;
    int StarLimit = 0;
    int Num = 0;
    int Grade = 0;
    int Exp = 0;
    int ReviveRounds = 0;
    ::StageCardStatus StageCardStatus = ::StageCardStatus::Idle;

private:
    void UpStar(int cost);
    void UpGrade(int cost);
    void RefreshRadar();
    void SendCardEvents();

    ::Stage& _stage;
};
