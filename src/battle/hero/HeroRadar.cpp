/*
 * Keeps the list of monsters inside a hero's circle trigger and picks targets from it. Trigger
 * entries append to the list and set the hero attacking; exits remove an entry and set the hero
 * idle once the list is empty. Both target choices drop dead entries first, so the list is also
 * cleaned while it is read. Random choices share one generator across all radars.
 */
#include "battle/hero/HeroRadar.h"

#include "battle/hero/CombatHero.h"
#include "battle/monster/CombatMonster.h"
#include "battle/states/HeroStates.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/util/Random.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
// Held in a function-local static, so it exists before its first use whatever the order of static
// initialisation.
std::unique_ptr<engine::IRandom>& ClassRandom() {
    static std::unique_ptr<engine::IRandom> random;
    return random;
}

// The kind order of GetTarget: bosses, then chiefs, then the others.
int Rank(const CombatMonster& monster) {
    // Tested before IsChief, so a monster with both flags ranks as a boss.
    if (monster.MonsterBaseInfo.IsBoss)
        return 0;
    if (monster.MonsterBaseInfo.IsChief)
        return 1;
    return 2;
}
} // namespace

void HeroRadar::SetRandom(std::unique_ptr<engine::IRandom> random) {
    ClassRandom() = std::move(random);
}

engine::IRandom& HeroRadar::rand() {
    std::unique_ptr<engine::IRandom>& random = ClassRandom();
    // Without a SetRandom call the generator is seeded from entropy, and its draws cannot be
    // replayed.
    if (!random)
        random = std::make_unique<engine::Random>(engine::EntropySeed());
    return *random;
}

void HeroRadar::Awake() {
    CircleCollider = Owner().GetComponent<engine::CircleCollider>();
}

void HeroRadar::RemapReferences(const engine::ReferenceMap& map) {
    // CircleCollider needs no remapping because Awake looks it up on the object.
    RadarSprite = map.Remap(RadarSprite);
}

void HeroRadar::Init(CombatHero& combatHero) {
    _combatHero = &combatHero;
    // Room for a crowd in range, made with the unit rather than while the crowd walks in.
    _targetList.reserve(kTargetRoom);
}

void HeroRadar::SetHeroRadar(float heroRadarRadius) {
    if (engine::CircleCollider* circle = CircleCollider.Get())
        circle->SetRadius(heroRadarRadius);
    // A radius of 4 gives the sprite a scale of (2, 2, 0).
    if (engine::GameObject* sprite = RadarSprite.Get())
        sprite->GetTransform().SetLocalScale({0.5f * heroRadarRadius, 0.5f * heroRadarRadius, 0});
}

void HeroRadar::RadarAdd(CombatMonster& monster) {
    _targetList.emplace_back(monster);
    if (CombatHero* hero = _combatHero.Get())
        hero->SetStateAttack();
}

void HeroRadar::RadarRemove(CombatMonster& monster) {
    // Takes out one entry only: a monster listed for two shapes stays a target until its second
    // shape leaves.
    auto it =
        std::find_if(_targetList.begin(), _targetList.end(),
                     [&](const engine::LifeHandle<CombatMonster>& entry) { return entry.Get() == &monster; });
    if (it != _targetList.end())
        _targetList.erase(it);
    if (_targetList.empty())
        if (CombatHero* hero = _combatHero.Get())
            hero->SetStateIdle();
}

void HeroRadar::BugFix() {
    std::erase_if(_targetList,
                  [](const engine::LifeHandle<CombatMonster>& entry) { return entry.Get() == nullptr; });
}

CombatMonster* HeroRadar::GetTarget() {
    if (_targetList.empty())
        return nullptr;
    // One pass does BugFix's work (the entries whose monster is gone leave, the others keep their order) and
    // finds the earliest entry of the best kind (a stable sort's first element).
    CombatMonster* best = nullptr;
    // Means nothing until best is set, which is why the test below checks best first.
    int bestRank = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _targetList.size(); ++i) {
        CombatMonster* monster = _targetList[i].Get();
        if (!monster)
            continue;
        // Skips moving an entry onto itself. With [gone, chief, boss A, boss B] the three live
        // entries move to places 0 to 2, kept ends at 3 and boss A is returned.
        if (kept != i)
            _targetList[kept] = std::move(_targetList[i]);
        ++kept;
        const int rank = Rank(*monster);
        if (!best || rank < bestRank) {
            best = monster;
            bestRank = rank;
        }
    }
    _targetList.erase(_targetList.begin() + static_cast<std::ptrdiff_t>(kept), _targetList.end());
    return best;
}

CombatMonster* HeroRadar::GetTargetRandom() {
    if (_targetList.empty())
        return nullptr;
    // Must run before the draw, or a dead entry could be picked. It may empty the list, hence the
    // second test.
    BugFix();
    if (_targetList.empty())
        return nullptr;
    // The draw is over entries, not monsters: with A, A, B listed, A is picked two times in three.
    return _targetList[static_cast<std::size_t>(rand().Next(static_cast<int>(_targetList.size())))].Get();
}

void HeroRadar::OnTriggerEnter(engine::Collider& other) {
    CombatMonster* monster = other.Owner().GetComponentInParent<CombatMonster>();
    if (monster && !monster->MonsterBaseInfo.IsYinShen)
        RadarAdd(*monster);
}

void HeroRadar::OnTriggerExit(engine::Collider& other) {
    CombatMonster* monster = other.Owner().GetComponentInParent<CombatMonster>();
    if (!monster)
        return;
    // RadarRemove sets the idle state whenever the list is empty, even if it removed nothing. This
    // test keeps the exit of an unlisted monster from changing the hero's state.
    const bool listed =
        std::any_of(_targetList.begin(), _targetList.end(),
                    [monster](const engine::LifeHandle<CombatMonster>& e) { return e.Get() == monster; });
    if (listed)
        RadarRemove(*monster);
}
