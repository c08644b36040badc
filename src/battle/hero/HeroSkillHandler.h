#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <functional>
#include <memory>
#include <vector>

class CombatHero;
class HeroBulletSpawner;
class InvokeTimerTrigger;
struct SkillData;

// Casts the skill of the hero's class with the skill row of the run hero's current star (read once at the
// cast). A multi-tick skill keeps one tick timer, replaced by the next cast without its finaliser; the ticks
// advance only in the hero's Playing frames.
class HeroSkillHandler final : public engine::Component {
public:
    HeroSkillHandler();
    HeroSkillHandler(const HeroSkillHandler& other);
    ~HeroSkillHandler() override;

    void Init(CombatHero& combatHero);
    // The class's skill; a star without a skill row logs an error naming class and star and casts nothing.
    void SkillAttack();
    void PlayingUpdate();

    void ShangGuSkill(const SkillData& row);
    void MeiRenSkill(const SkillData& row);
    void GongJiangSkill(const SkillData& row);
    void ZhanShiSkillAttack(const SkillData& row);
    void SiShiSkillAttack(const SkillData& row);
    void SheShouSkillAttack(const SkillData& row);
    void FaShiSkillAttack(const SkillData& row);
    void JunShiSkillAttack(const SkillData& row);
    void NuShouSkillAttack(const SkillData& row);
    void TongShuaiSkillAttack(const SkillData& row);
    void TianShiSkillAttack(const SkillData& row);
    void DuDuSkillAttack(const SkillData& row);
    void DaDunSkillAttack(const SkillData& row);
    void DaDaoSkillAttack(const SkillData& row);
    void ShenYiSkill(const SkillData& row);
    void FeiJiangSkill(const SkillData& row);
    void MouShiSkill(const SkillData& row);
    void ChangQiangSkillAttack(const SkillData& row);

    // One B10 at every point, then TongShuaiSkillTimes + 1.
    void SpawnBulletB10(float damageMultiple, float duration, const std::vector<engine::Vec3>& points);
    void SpawnBulletB11(float damageMultiple, float duration);
    void SpawnBulletB12(float damageMultiple, float duration);
    void SpawnDaDaoBullet();

    void OnFinalize();
    void OnTongShuaiFinalize();
    void OnDaDaoFinalize();

    const ::InvokeTimerTrigger* Ticks() const { return InvokeTimerTrigger.get(); }

    engine::Handle<::HeroBulletSpawner> HeroBulletSpawner;
    int TongShuaiSkillTimes = 1;
    int dadaoTimes = 0;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
    std::string TypeName() const override { return "HeroSkillHandler"; }

private:
    // A member action bound to this handler's life (it does nothing once the handler is gone).
    std::function<void()> Bound(void (HeroSkillHandler::*action)());
    CombatHero& Hero() const;
    ::HeroBulletSpawner& Spawner() const;
    void StartTicks(float delay, float interval, int times, std::function<void()> tick,
                    std::function<void()> finalize);

    engine::Handle<CombatHero> _combatHero;
    std::unique_ptr<::InvokeTimerTrigger> InvokeTimerTrigger;
};
