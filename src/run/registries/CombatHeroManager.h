#pragma once

#include "engine/base/Event.h"
#include "run/registries/RegistryList.h"

#include <memory>
#include <vector>

namespace engine {
class IRandom;
}

class CombatHero;
class GridCell;
class Tec0EffectManager;

// The heroes on the field, in the order they were placed. Keeps the hero count of the hero limit true and
// acts once on each hero's death.
class CombatHeroManager {
public:
    CombatHeroManager(Tec0EffectManager& tec0EffectManager, ::GridCell& gridCell,
                      std::unique_ptr<engine::IRandom> random);
    ~CombatHeroManager();
    CombatHeroManager(const CombatHeroManager&) = delete;
    CombatHeroManager& operator=(const CombatHeroManager&) = delete;

    // A listed hero died (raised before it is unlisted; the roster card becomes Death).
    engine::Event<CombatHero&> OnHeroDie;

    // Appends the hero, tells the hero count, and watches its OnDie.
    void AddCombatHeroList(CombatHero& combatHero);
    // Unlists the hero (if listed), tells the hero count and destroys its object. The cell is the caller's.
    void RemoveCombatHeroList(CombatHero& combatHero);
    // The death of a listed hero: OnHeroDie, then unlisted and destroyed, then the cell under it freed.
    // A hero not listed (already gone) is ignored.
    void SendHeroDie(CombatHero& combatHero);
    // Destroys every listed hero and empties the list (hero count 0); no death, no cell freed.
    void ClearCombatHeroList();

    // The first listed hero with that hero id, or null. For use within the step.
    CombatHero* GetCombatHero(int heroId) const;
    // The listed hero with the smallest HP / FinalHPMax (the earlier on ties), skipping a maximum of 0;
    // null when there is none.
    CombatHero* GetCombatHeroByHP() const;
    void SetSkillCooldownFalse();
    void SetSkillButtonActive(bool b);

    // The heroes on the field that still exist, in order (for use within the step).
    std::vector<CombatHero*> CombatHeroList() const { return _list.Live(); }
    // The same as handles, for walks that span frames.
    std::vector<engine::Handle<CombatHero>> CombatHeroHandles() const { return _list.Handles(); }
    int Count() const { return _list.Count(); }

private:
    void TellCount();

    Tec0EffectManager& _tec0EffectManager;
    ::GridCell& _gridCell;
    std::unique_ptr<engine::IRandom> _random; // the class's generator: nothing draws from it yet
    RegistryList<CombatHero> _list;
};
