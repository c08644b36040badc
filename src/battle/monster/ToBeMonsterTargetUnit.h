#pragma once

#include "engine/base/Component.h"
#include "engine/base/Event.h"

class CombatMachine;

// The part of every hero and machine that monster detection circles hold as a target. A circle subscribes to
// both notifications when it lists the unit and drops the unit when either comes.
class ToBeMonsterTargetUnit final : public engine::Component {
public:
    // A trap: monsters neither list nor hit it. False for heroes.
    bool IsXianJin() const { return _isXianJin; }
    // Copies the machine's trap flag.
    void SetMachineUnit(const CombatMachine& combatMachine);
    // The unit dies or leaves the field: raises OnDie with this unit.
    void RemoveTargetList();
    // The FeiJiang hero jumps away: raises OnFeiJiangSkill with this unit.
    void FeiJiangSkill();

    engine::Event<ToBeMonsterTargetUnit&> OnDie;
    engine::Event<ToBeMonsterTargetUnit&> OnFeiJiangSkill;

    std::string TypeName() const override { return "ToBeMonsterTargetUnit"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

private:
    bool _isXianJin = false;
};
