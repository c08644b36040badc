/*
 * Grows a hero along two tracks: duplicates pay for stars and experience pays for grades, with
 * costs read from tables indexed by the current star or grade. At the star limit a duplicate feeds
 * the experience track instead. Equipment changes follow a fixed order: the held list first, then
 * the unit's stats and the base information rebuilt from it, then the radar of the unit on the
 * field. A fallen hero counts down rounds until it is Idle again.
 */
#include "run/roster/StageHero.h"

#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroRadar.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/cards/HeroCardManager.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Equipment ids with an effect on the base information.
constexpr int kCheaperPiece = 511;
constexpr int kQuickerRevivePiece = 508;
constexpr int kMoreSlotsPiece = 510;
constexpr int kQuickerSkillPiece = 512;
constexpr int kCheaperSkillPiece = 507;

// Throws instead of returning null, so the constructor can use the row directly in its
// initializers.
const HeroData& RowOf(int heroId) {
    const HeroData* row = Game::ConfigSO().HeroDataSO.GetHeroData(heroId);
    if (!row)
        throw std::out_of_range("StageHero: the hero table has no hero " + engine::FormatInt(heroId));
    return *row;
}

int CardStarOf(int heroId) {
    const HeroCard* card = Game::World().PlayerData().HeroCardManager().GetHeroCard(heroId);
    return card ? card->HeroCardStar() : 0;
}

} // namespace

// The unit gets its own random generator forked from the stage's. StarLimit is read once here, so
// a later change to the player's card does not reach this hero.
StageHero::StageHero(::Stage& stage, int heroId)
    : CombatUnit(std::make_shared<::CombatUnit>(RowOf(heroId).ToCombatUnitData(), *stage.Random().Fork())),
      HeroBaseInfo(HeroBaseInfo::From(RowOf(heroId))), EqManager(stage.StageHeroManager.EqSerials),
      StarLimit(CardStarOf(heroId)), ReviveRounds(RowOf(heroId).ReviveRound + 1), _stage(stage) {}

StageHero::~StageHero() = default;

void StageHero::AddNum() {
    // With no player card StarLimit is 0, so even the first duplicate becomes experience.
    if (Star >= StarLimit) {
        AddExpByCard();
        return;
    }
    ++Num;
    TryUpStar();
    SendCardEvents();
}

void StageHero::AddExpByCard() {
    Exp += Game::Config().AddExpByCard;
    SendCardEvents();
    TryUpGrade();
}

void StageHero::AddExpSelf(int exp) {
    Exp += exp;
    SendCardEvents();
    TryUpGrade();
}

void StageHero::AddExpByMonsterDie(int exp) {
    AddExpSelf(exp);
}

// Star is the index of the row that prices the next star. With costs 2 and 3 and a StarLimit of 2,
// five duplicates pay for both stars and leave Num at 0.
void StageHero::TryUpStar() {
    const auto& rows = Game::ConfigSO().StageUpStarDataSO.datas;
    while (Star < StarLimit && Star >= 0 && static_cast<std::size_t>(Star) < rows.size()) {
        const int cost = rows[static_cast<std::size_t>(Star)].CostCardNum;
        if (Num < cost)
            break;
        UpStar(cost);
    }
}

void StageHero::UpStar(int cost) {
    Num -= cost;
    ++Star;
    CombatUnit->UpdateCombatUnitByStar(Star, Game::Config().HeroStarStats);
    // These two steps must match what UpdateHeroBaseInfoByEq does for slots, or the next equipment
    // change would give a different slot count for the same star.
    HeroBaseInfo.AddEqMaxValueByUpStar(Star);
    if (EqManager.Holds(kMoreSlotsPiece))
        HeroBaseInfo.AddEqMax(Star);
    SendCardEvents();
    Game::SendEvent(GameEvents::Stage_HeroUp, HeroId());
}

// Surplus experience stays for the next call: at a cost of 10, an Exp of 35 gives one grade and
// leaves 25, which is tested again only at the next gain.
void StageHero::TryUpGrade() {
    const auto& rows = Game::ConfigSO().StageUpGradeDataSO.datas;
    if (Grade < 0 || static_cast<std::size_t>(Grade) >= rows.size())
        return;
    const int cost = rows[static_cast<std::size_t>(Grade)].Exp;
    if (Exp >= cost)
        UpGrade(cost);
}

void StageHero::UpGrade(int cost) {
    ++Grade;
    Exp -= cost;
    CombatUnit->UpdateCombatUnitByGrade(Grade, Game::Config().HeroGradeStats);
    SendCardEvents();
    Game::SendEvent(GameEvents::Stage_HeroUp, HeroId());
}

void StageHero::AddEq(int eqId) {
    // The list must change first, since both updates below rebuild from the pieces held, and the
    // radar then reads the rebuilt radius.
    EqManager.AddEqList(eqId);
    UpdateCombatUnitByEq();
    UpdateHeroBaseInfoByEq();
    RefreshRadar();
}

void StageHero::RemoveEq(const Equipment& equipment) {
    EqManager.RemoveEqList(equipment);
    UpdateCombatUnitByEq();
    // The base information follows the pieces held, so a removed special piece takes its effect with it.
    UpdateHeroBaseInfoByEq();
    RefreshRadar();
}

void StageHero::UpdateCombatUnitByEq() {
    // Cleared before the pieces are applied again; otherwise each call would stack their bonuses
    // on the earlier ones.
    CombatUnit->ResetCombatUnitEq();
    for (const Equipment& piece : EqManager.List)
        CombatUnit->UpdateCombatUnitByEq(piece);
    Game::SendEvent(GameEvents::Stage_StageHeroCombatUnit_Update);
}

void StageHero::UpdateHeroBaseInfoByEq() {
    // The reset can restore a cost that piece 507 had lowered. Keeping the old value lets the
    // removal of that piece be announced too.
    const int energyBefore = HeroBaseInfo.ConsumeEnergy;
    HeroBaseInfo.ResetModifiers();
    // The reset also drops the slots earned by stars, so they are added back before the special
    // pieces apply.
    HeroBaseInfo.AddEqMaxValueByUpStar(Star);
    if (EqManager.Holds(kCheaperPiece))
        HeroBaseInfo.SubtractPrice();
    if (EqManager.Holds(kQuickerRevivePiece))
        HeroBaseInfo.SubtractReviveRound();
    if (EqManager.Holds(kMoreSlotsPiece))
        HeroBaseInfo.AddEqMax(Star);
    if (EqManager.Holds(kQuickerSkillPiece))
        HeroBaseInfo.ReduceSkillCooldown();
    if (EqManager.Holds(kCheaperSkillPiece))
        HeroBaseInfo.SubtractConsumeEnergy(); // announces the energy cost itself
    else if (HeroBaseInfo.ConsumeEnergy != energyBefore)
        Game::SendEvent(GameEvents::Stage_StageHeroConsumeEnergy_Updat);
    Game::SendEvent(GameEvents::Stage_StageHeroBaseInfo_Update);
}

void StageHero::SetStageCardStatus(::StageCardStatus s) {
    StageCardStatus = s;
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
}

// A countdown of 3 goes 2, 1, 0 and the hero returns on the third call. Heroes in hand or on the
// field are not touched.
void StageHero::SubReviveRounds() {
    if (StageCardStatus != ::StageCardStatus::Death)
        return;
    --ReviveRounds;
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
    // At 0 or below: a base revive round of 0 shortened by a piece 508 would otherwise never return.
    if (ReviveRounds <= 0)
        SetStageCardStatus(::StageCardStatus::Idle);
}

void StageHero::ResetReviveRounds() {
    // One more than the current revive round, so a held piece 508 counts here. Later equipment
    // changes leave a running countdown alone.
    ReviveRounds = HeroBaseInfo.ReviveRound + 1;
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
}

int StageHero::GetSellPrice() const {
    const auto& rows = Game::ConfigSO().StageUpStarDataSO.datas;
    // Starts at Num plus one for the hero's first card. With row costs 2, 3 and 4, Star 2, Num 1
    // and Price 10, that is 2 + 2 + 3 = 7 cards, or 70.
    long long cards = static_cast<long long>(Num) + 1;
    for (std::size_t i = 0; i + 1 < rows.size() && static_cast<long long>(i) < Star; ++i)
        cards += rows[i].CostCardNum;
    const long long price = cards * HeroBaseInfo.Price;
    // The product is computed in long long and clamped, so a large price stops at the int maximum
    // instead of wrapping.
    return static_cast<int>(std::clamp<long long>(price, 0, std::numeric_limits<int>::max()));
}

// The radar is handed its radius by value, so a new one must be passed on. Heroes not in battle
// are skipped, as is a missing unit or radar.
void StageHero::RefreshRadar() {
    if (StageCardStatus != ::StageCardStatus::Battle)
        return;
    CombatHero* unit = _stage.CombatHeroManager.GetCombatHero(HeroId());
    if (unit && unit->HeroRadar)
        unit->HeroRadar->SetHeroRadar(CombatUnit->RadarRadius.FinalRR());
}

void StageHero::SendCardEvents() {
    Game::SendEvent(GameEvents::Stage_StageHeroBaseInfo_Update);
    Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
}
