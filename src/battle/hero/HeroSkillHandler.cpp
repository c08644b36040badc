/*
 * Casts a hero's skill. SkillAttack finds the row for the hero's class and star, then calls the
 * class's method from kCasts. A skill either does all its work at the cast or hands a repeated
 * action to StartTicks, which PlayingUpdate advances and a finaliser ends. Bullets come from the
 * HeroBulletSpawner; some skills also heal, add coins or energy, or play sounds. Init must have
 * set the hero before a cast, and the counters TongShuaiSkillTimes and dadaoTimes carry a cast's
 * progress from one tick to the next.
 */
#include "battle/hero/HeroSkillHandler.h"

#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/hero/HeroRadar.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/skilltarget/SpecialSkillTarget.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "battle/wand/DragableUnit.h"
#include "core/assets/AudioManager.h"
#include "core/data/ConfigSO.h"
#include "core/data/DataTables.h"
#include "core/data/DesignRecords.h"
#include "core/game/Game.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/log/Log.h"
#include "profile/world/World.h"
#include "run/resources/EnergyBarManager.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"

#include <utility>

namespace {
// trunc(value x factor) with the product in single precision.
int Trunc(float value) {
    // The cast drops the fraction toward zero, so 12.9 becomes 12.
    return static_cast<int>(value);
}
} // namespace

HeroSkillHandler::HeroSkillHandler() = default;
// The spawner handle is copied so that RemapReferences can map it for the clone. The hero and any
// running ticks are not copied, so a clone needs its own Init and starts with no cast under way.
HeroSkillHandler::HeroSkillHandler(const HeroSkillHandler& other)
    : engine::Component(other), HeroBulletSpawner(other.HeroBulletSpawner) {}
HeroSkillHandler::~HeroSkillHandler() = default;

void HeroSkillHandler::RemapReferences(const engine::ReferenceMap& map) {
    HeroBulletSpawner = map.Remap(HeroBulletSpawner);
}

void HeroSkillHandler::Init(CombatHero& combatHero) {
    _combatHero = &combatHero;
}

// Running ticks advance only through this call, so a cast stands still while it is not made.
void HeroSkillHandler::PlayingUpdate() {
    if (InvokeTimerTrigger)
        InvokeTimerTrigger->RepeatUpdate();
}

namespace {

// Each class's skill; a class not listed casts nothing.
using SkillCast = void (HeroSkillHandler::*)(const SkillData&);
// Searched from the top by SkillAttack. A new class needs its entry here, with a method that takes
// the row, or its cast ends without any effect.
constexpr std::pair<CombatHeroClass, SkillCast> kCasts[] = {
    {CombatHeroClass::ShangGu, &HeroSkillHandler::ShangGuSkill},
    {CombatHeroClass::MeiRen, &HeroSkillHandler::MeiRenSkill},
    {CombatHeroClass::GongJiang, &HeroSkillHandler::GongJiangSkill},
    {CombatHeroClass::ZhanShi, &HeroSkillHandler::ZhanShiSkillAttack},
    {CombatHeroClass::SiShi, &HeroSkillHandler::SiShiSkillAttack},
    {CombatHeroClass::SheShou, &HeroSkillHandler::SheShouSkillAttack},
    {CombatHeroClass::FaShi, &HeroSkillHandler::FaShiSkillAttack},
    {CombatHeroClass::JunShi, &HeroSkillHandler::JunShiSkillAttack},
    {CombatHeroClass::NuShou, &HeroSkillHandler::NuShouSkillAttack},
    {CombatHeroClass::TongShuai, &HeroSkillHandler::TongShuaiSkillAttack},
    {CombatHeroClass::TianShi, &HeroSkillHandler::TianShiSkillAttack},
    {CombatHeroClass::DuDu, &HeroSkillHandler::DuDuSkillAttack},
    {CombatHeroClass::DaDun, &HeroSkillHandler::DaDunSkillAttack},
    {CombatHeroClass::DaDao, &HeroSkillHandler::DaDaoSkillAttack},
    {CombatHeroClass::ShenYi, &HeroSkillHandler::ShenYiSkill},
    {CombatHeroClass::FeiJiang, &HeroSkillHandler::FeiJiangSkill},
    {CombatHeroClass::MouShi, &HeroSkillHandler::MouShiSkill},
    {CombatHeroClass::ChangQiang, &HeroSkillHandler::ChangQiangSkillAttack},
};

} // namespace

void HeroSkillHandler::SkillAttack() {
    CombatHero* hero = _combatHero.Get();
    // The skill methods use Hero() and Spawner() without a null test and rely on this check.
    if (!hero || !HeroBulletSpawner)
        return;
    StageHero* stageHero = hero->GetStageHero();
    if (!stageHero)
        return;
    const CombatHeroClass heroClass = stageHero->HeroBaseInfo.CombatHeroClass;
    const SkillDataSO* table = Game::ConfigSO().GetSkillDataSO(heroClass);
    // A missing table and a missing star both end as null here and share the error below.
    const SkillData* found = table ? table->GetSkillData(stageHero->Star) : nullptr;
    if (!found) {
        engine::Log::Error(engine::Log::Format("HeroSkillHandler: no skill row for class {0} at star {1}",
                                               static_cast<int>(heroClass), stageHero->Star));
        return;
    }
    // The row is read once: a multi-tick skill keeps it even if the star changes meanwhile.
    const SkillData row = *found;
    for (const auto& [cls, cast] : kCasts)
        if (cls == heroClass) {
            (this->*cast)(row);
            return;
        }
}

// The handler holds a single trigger, so a hero has at most one repeating cast. Skills that finish
// at the cast leave a running one untouched.
void HeroSkillHandler::StartTicks(float delay, float interval, int times, std::function<void()> tick,
                                  std::function<void()> finalize) {
    // A new cast replaces running ticks; their finaliser does not run.
    InvokeTimerTrigger =
        std::make_unique<::InvokeTimerTrigger>(delay, interval, times, std::move(tick), std::move(finalize));
}

// Wraps a member function as a callback that does nothing once the handler is gone. The finalisers
// and the DaDao tick go through it.
std::function<void()> HeroSkillHandler::Bound(void (HeroSkillHandler::*action)()) {
    engine::Handle<HeroSkillHandler> self(*this);
    return [self, action] {
        if (HeroSkillHandler* handler = self.Get())
            (handler->*action)();
    };
}

// Dereferences without a test, so the hero must exist when this is called. Spawner() has the same
// precondition.
CombatHero& HeroSkillHandler::Hero() const {
    return *_combatHero.Get();
}
::HeroBulletSpawner& HeroSkillHandler::Spawner() const {
    return *HeroBulletSpawner.Get();
}

// The row's SpawnTimes is the number of coins here, and no bullet is spawned.
void HeroSkillHandler::ShangGuSkill(const SkillData& row) {
    Game::World().Stage().StageCoinManager.IncreaseCoinCount(row.SpawnTimes);
    Game::AudioManager().PlayMoves(11);
    Game::AudioManager().PlayCoin();
}

// SpawnTimes is the energy added, not a number of bullets: a single B5 is spawned whatever its
// value.
void HeroSkillHandler::MeiRenSkill(const SkillData& row) {
    Game::EnergyBarManager().AddCurrentEnergy(row.SpawnTimes);
    Spawner().SpawnBulletB5(Hero());
    Game::AudioManager().PlayMoves(31);
}

void HeroSkillHandler::GongJiangSkill(const SkillData& row) {
    // A multiple of 1.5 and a final damage of 101 give 151.5, so the heal is 151.
    const int heal = Trunc(row.DamageMultiple * static_cast<float>(Hero().CombatUnit->Damage.FinalDamage()));
    ::GreatWall& wall = Game::GreatWall();
    const ::Health& wallHealth = wall.CombatUnit->Health;
    // The wall comes first: at 80 of 100 HP the ratio is 0.8 and the wall gets the heal. At full
    // HP it goes to the machine from GetMachineByHP. With no machine the heal is lost, but the
    // bullet and the sound still follow.
    if (static_cast<float>(wallHealth.HP()) / static_cast<float>(wallHealth.FinalHPMax()) < 1)
        wall.RestoreHP(heal);
    else if (CombatMachine* machine = Game::World().Stage().CombatMachineManager.GetMachineByHP())
        machine->CombatUnit->AddHp(heal);
    Spawner().SpawnBulletB04(Hero());
    Game::AudioManager().PlayMoves(4);
}

// Only SpawnTimes is read from the row, since B1 takes no multiple. The tick holds handles because
// the hero or the spawner may be gone before a later tick.
void HeroSkillHandler::ZhanShiSkillAttack(const SkillData& row) {
    engine::Handle<CombatHero> hero(Hero());
    engine::Handle<::HeroBulletSpawner> spawner(Spawner());
    StartTicks(
        0, 0.5f, row.SpawnTimes,
        [hero, spawner] {
            if (hero && spawner)
                spawner->SpawnBulletB1(*hero.Get());
        },
        Bound(&HeroSkillHandler::OnFinalize));
}

// Passes SpawnTimes to the spawner in one call, so no ticks are started.
void HeroSkillHandler::SiShiSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB8(Hero(), row.SpawnTimes, row.DamageMultiple);
}

void HeroSkillHandler::SheShouSkillAttack(const SkillData& row) {
    engine::Handle<CombatHero> hero(Hero());
    engine::Handle<::HeroBulletSpawner> spawner(Spawner());
    // Copied out because row refers to a local of SkillAttack, which no longer exists when later
    // ticks run.
    const float multiple = row.DamageMultiple;
    StartTicks(
        0, 1, row.SpawnTimes,
        [hero, spawner, multiple] {
            if (hero && spawner)
                spawner->SpawnBulletB2(*hero.Get(), multiple);
        },
        Bound(&HeroSkillHandler::OnFinalize));
}

void HeroSkillHandler::FaShiSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB6(Hero(), row.DamageMultiple, row.BulletDuration);
}

void HeroSkillHandler::JunShiSkillAttack(const SkillData& row) {
    // B07 is spawned at the cast, while the B7 ticks start with a delay of 1.5.
    Spawner().SpawnBulletB07(Hero());
    // The point is taken at the cast.
    const engine::Vec3 at = Game::SkillTarget().GetTransform().Position();
    engine::Handle<CombatHero> hero(Hero());
    engine::Handle<::HeroBulletSpawner> spawner(Spawner());
    const float multiple = row.DamageMultiple;
    const float duration = row.BulletDuration;
    StartTicks(
        1.5f, 1, row.SpawnTimes,
        [hero, spawner, at, multiple, duration] {
            if (hero && spawner)
                spawner->SpawnBulletB7(*hero.Get(), at, multiple, duration);
        },
        Bound(&HeroSkillHandler::OnFinalize));
}

void HeroSkillHandler::NuShouSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB9(Hero(), row.DamageMultiple);
}

// Each tick asks for the points of the group numbered TongShuaiSkillTimes, and SpawnBulletB10 then
// raises that number. Starting from 1, three ticks use groups 1, 2 and 3, and the finaliser sets
// it back to 1.
void HeroSkillHandler::TongShuaiSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB010(Hero());
    engine::Handle<HeroSkillHandler> self(*this);
    const float multiple = row.DamageMultiple;
    const float duration = row.BulletDuration;
    StartTicks(
        1.5f, 1, row.SpawnTimes,
        [self, multiple, duration] {
            if (HeroSkillHandler* handler = self.Get())
                handler->SpawnBulletB10(multiple, duration,
                                        Game::SpecialSkillTarget().GetPos(handler->TongShuaiSkillTimes));
        },
        Bound(&HeroSkillHandler::OnTongShuaiFinalize));
}

// The monster is drawn again at each tick, so one cast can hit several monsters or the same one
// repeatedly.
void HeroSkillHandler::TianShiSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB011(Hero());
    engine::Handle<HeroSkillHandler> self(*this);
    const float multiple = row.DamageMultiple;
    StartTicks(
        1.5f, 0.3f, row.SpawnTimes,
        [self, multiple] {
            if (HeroSkillHandler* handler = self.Get())
                handler->SpawnBulletB11(multiple, 0);
        },
        Bound(&HeroSkillHandler::OnFinalize));
}

// Only SpawnTimes matters: the two zeros passed in the tick go to parameters that SpawnBulletB12
// ignores.
void HeroSkillHandler::DuDuSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB012(Hero());
    engine::Handle<HeroSkillHandler> self(*this);
    StartTicks(
        1.5f, 1, row.SpawnTimes,
        [self] {
            if (HeroSkillHandler* handler = self.Get())
                handler->SpawnBulletB12(0, 0);
        },
        Bound(&HeroSkillHandler::OnFinalize));
}

void HeroSkillHandler::DaDunSkillAttack(const SkillData& row) {
    Spawner().SpawnBulletB3(Hero());
    // DamageMultiple is a flat amount of HP here, not a factor on damage: 30.5 heals 30.
    Hero().CombatUnit->AddHp(Trunc(row.DamageMultiple));
}

void HeroSkillHandler::DaDaoSkillAttack(const SkillData& row) {
    Game::AudioManager().PlayMoves(5);
    // The tick takes no values from the row; what it spawns depends only on dadaoTimes.
    StartTicks(0.5f, 0.5f, row.SpawnTimes, Bound(&HeroSkillHandler::SpawnDaDaoBullet),
               Bound(&HeroSkillHandler::OnDaDaoFinalize));
}

void HeroSkillHandler::ShenYiSkill(const SkillData& row) {
    // The same formula as GongJiangSkill, but the heal goes to a hero.
    const int heal = Trunc(row.DamageMultiple * static_cast<float>(Hero().CombatUnit->Damage.FinalDamage()));
    // When no hero is returned the heal is dropped, while the bullet and both sounds still follow.
    if (CombatHero* weakest = Game::World().Stage().CombatHeroManager.GetCombatHeroByHP())
        weakest->CombatUnit->AddHp(heal);
    Spawner().SpawnBulletB04(Hero());
    Game::AudioManager().PlayMoves(14);
    Game::AudioManager().PlayMoves(43);
}

void HeroSkillHandler::FeiJiangSkill(const SkillData& row) {
    CombatHero& hero = Hero();
    // The heal is half the final damage, cut to a whole number: 75 gives 37. The row's multiple
    // affects the B13 bullet only.
    hero.CombatUnit->AddHp(Trunc(static_cast<float>(hero.CombatUnit->Damage.FinalDamage()) * 0.5f));
    Spawner().SpawnBulletB13(hero, row.DamageMultiple);
    if (::DragableUnit* unit = hero.DragableUnit.Get())
        unit->SkillSetIntoTargetCell();
    // Monster radars drop the hero even when the jump was refused.
    if (::ToBeMonsterTargetUnit* target = hero.ToBeMonsterTargetUnit.Get())
        target->FeiJiangSkill();
}

// Both bullets are spawned at the cast, and only B14 receives the row's multiple and duration.
void HeroSkillHandler::MouShiSkill(const SkillData& row) {
    Game::AudioManager().PlayMoves(12);
    Spawner().SpawnBulletB014(Hero());
    Spawner().SpawnBulletB14(Hero(), row.DamageMultiple, row.BulletDuration);
}

void HeroSkillHandler::ChangQiangSkillAttack(const SkillData& row) {
    engine::Handle<CombatHero> hero(Hero());
    engine::Handle<::HeroBulletSpawner> spawner(Spawner());
    StartTicks(
        0, 0.5f, row.SpawnTimes,
        [hero, spawner] {
            if (!hero || !spawner)
                return;
            ::HeroRadar* radar = hero->HeroRadar.Get();
            // The target is chosen anew at each tick, so a monster that died or left is not shot
            // at. Without a radar or a target the pointer is null and A13 returns at once, but the
            // tick is still used up.
            spawner->SpawnBulletA13(*hero.Get(), radar ? radar->GetTarget() : nullptr);
        },
        Bound(&HeroSkillHandler::OnFinalize));
}

void HeroSkillHandler::SpawnBulletB10(float damageMultiple, float duration,
                                      const std::vector<engine::Vec3>& points) {
    // A copy: the tick may run while the group's list is read.
    const std::vector<engine::Vec3> at = points;
    for (const engine::Vec3& point : at)
        Spawner().SpawnBulletB10(Hero(), point, damageMultiple, duration);
    // Raised once per tick, after the whole group, not once per point. Raising it inside the loop
    // would make the next tick skip groups.
    ++TongShuaiSkillTimes;
}

void HeroSkillHandler::SpawnBulletB11(float damageMultiple, float) {
    // With no monster to draw, this tick spawns nothing and the later ticks go on.
    if (CombatMonster* monster = Game::World().Stage().MonsterManager.RandomGetMonster())
        Spawner().SpawnBulletB11(Hero(), *monster, damageMultiple);
}

void HeroSkillHandler::SpawnBulletB12(float, float) {
    Spawner().SpawnBulletB12(Hero());
}

void HeroSkillHandler::SpawnDaDaoBullet() {
    // Takes the current count and then raises it, so the first tick sees 0. Ticks 0 to 2 spawn one
    // bullet each, ticks 3 and 4 two each, and tick 5 all four kinds. A cast of six ticks from 0
    // makes 3 + 4 + 4 = 11 spawn calls; from count 6 on nothing is spawned.
    const int k = dadaoTimes++;
    ::HeroBulletSpawner& spawner = Spawner();
    CombatHero& hero = Hero();
    if (k <= 2) {
        spawner.SpawnBulletB20(hero);
    } else if (k <= 4) {
        spawner.SpawnBulletB22(hero);
        spawner.SpawnBulletB23(hero);
    } else if (k == 5) {
        spawner.SpawnBulletB20(hero);
        spawner.SpawnBulletB21(hero);
        spawner.SpawnBulletB22(hero);
        spawner.SpawnBulletB23(hero);
    }
}

// Drops the finished trigger, which leaves PlayingUpdate nothing to advance until the next
// repeating cast.
void HeroSkillHandler::OnFinalize() {
    InvokeTimerTrigger.reset();
}

void HeroSkillHandler::OnTongShuaiFinalize() {
    InvokeTimerTrigger.reset();
    // Back to the first group, so the next cast starts its points from there.
    TongShuaiSkillTimes = 1;
}

void HeroSkillHandler::OnDaDaoFinalize() {
    InvokeTimerTrigger.reset();
    // Without this the next cast would go on from the old count and, after six ticks, spawn
    // nothing.
    dadaoTimes = 0;
}
