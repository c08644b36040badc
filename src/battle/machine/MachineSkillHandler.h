#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <memory>

class CombatMachine;
class InvokeTimerTrigger;
class MachineBulletSpawner;

// A machine's skill: fired by its button, paid with its own hit points (no energy, no cooldown).
class MachineSkillHandler final : public engine::Component {
public:
    MachineSkillHandler();
    ~MachineSkillHandler() override;

    void Init(CombatMachine& combatMachine);
    // DiLei B2, LianNu B1, GunMu a series of five logs; other classes nothing.
    void SkillAttack();
    // A new series of five logs one second apart (replacing a running one).
    void GuMuSkillAttack();
    // Drops the series.
    void OnFinalize();
    // Advances the running series.
    void PlayingUpdate();
    bool SeriesRunning() const { return InvokeTimerTrigger != nullptr; }

    engine::Handle<::MachineBulletSpawner> MachineBulletSpawner; // bound by the template
    std::unique_ptr<::InvokeTimerTrigger> InvokeTimerTrigger;

    std::string TypeName() const override { return "MachineSkillHandler"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Handle<CombatMachine> _combatMachine;
};
