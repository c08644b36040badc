/*
 * Keeps the heroes standing on the field and reports their number to Tec0EffectManager whenever
 * the list changes. Adding a hero subscribes to its OnDie, which leads to SendHeroDie: listeners
 * are told, the hero is unlisted and destroyed, and its grid cell is freed.
 */
#include "run/registries/CombatHeroManager.h"

#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/stats/CombatUnit.h"
#include "battle/widgets/SkillController.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/util/Random.h"
#include "run/registries/GridCell.h"
#include "run/tecs/Tec0EffectManager.h"

CombatHeroManager::CombatHeroManager(Tec0EffectManager& tec0EffectManager, ::GridCell& gridCell,
                                     std::unique_ptr<engine::IRandom> random)
    : _tec0EffectManager(tec0EffectManager), _gridCell(gridCell), _random(std::move(random)) {}

CombatHeroManager::~CombatHeroManager() = default;

void CombatHeroManager::AddCombatHeroList(CombatHero& combatHero) {
    engine::Subscription death = combatHero.OnDie.Subscribe([this](CombatHero& hero) { SendHeroDie(hero); });
    // The list keeps the death subscription together with the hero. When Add refuses, the count
    // has not changed and is not told.
    if (!_list.Add(combatHero, std::move(death)))
        return;
    TellCount();
}

// The object is destroyed even if it was not listed; only the count report depends on the listing.
void CombatHeroManager::RemoveCombatHeroList(CombatHero& combatHero) {
    if (_list.Remove(combatHero))
        TellCount();
    combatHero.Owner().Destroy();
}

void CombatHeroManager::SendHeroDie(CombatHero& combatHero) {
    // Ignores a hero that has already left the list, so one death is not handled twice.
    if (!_list.Contains(combatHero))
        return;
    // The cell is read first: the unit's handles go null once its destruction is asked.
    const engine::CellCoord cell = Game::GridHandler().GetCell(combatHero.Owner().GetTransform().Position());
    // Raised while the hero is still listed and alive, so listeners can read it; the removal must
    // come after.
    OnHeroDie.Raise(combatHero);
    RemoveCombatHeroList(combatHero);
    _gridCell.SetCellTrue(cell);
}

void CombatHeroManager::ClearCombatHeroList() {
    _list.DestroyAll();
    TellCount();
}

CombatHero* CombatHeroManager::GetCombatHero(int heroId) const {
    for (CombatHero* hero : _list.Live())
        if (hero->HeroId() == heroId)
            return hero;
    return nullptr;
}

// Picks the lowest share of health, not the lowest points: 30 of 100 (0.3) wins over 20 of 40
// (0.5). On a tie the earlier hero stays, and null comes back when no hero qualifies.
CombatHero* CombatHeroManager::GetCombatHeroByHP() const {
    CombatHero* weakest = nullptr;
    double lowest = 0;
    for (CombatHero* hero : _list.Live()) {
        if (!hero->CombatUnit)
            continue;
        const int max = hero->CombatUnit->Health.FinalHPMax();
        // A maximum of 0 would make the division below meaningless.
        if (max == 0)
            continue;
        const double ratio = static_cast<double>(hero->CombatUnit->Health.HP()) / max;
        if (!weakest || ratio < lowest) {
            weakest = hero;
            lowest = ratio;
        }
    }
    return weakest;
}

void CombatHeroManager::SetSkillCooldownFalse() {
    for (CombatHero* hero : _list.Live())
        hero->SetSkillCooldownFalse();
}

void CombatHeroManager::SetSkillButtonActive(bool b) {
    for (CombatHero* hero : _list.Live())
        if (SkillController* button = hero->SkillController.Get())
            button->SetSkillButtonActive(b);
}

void CombatHeroManager::TellCount() {
    _tec0EffectManager.SetHeroCount(_list.Count());
}
