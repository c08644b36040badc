#pragma once

// What a hero, machine or monster is doing; each state object reports one of these.
enum class CombatUnitState : int {
    Idle = 0,
    Move = 1,
    Attack = 2,
    Dizziness = 3, // stunned
    AttackGreatWall = 4,
};
