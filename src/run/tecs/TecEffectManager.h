#pragma once

#include <span>

class Stage;
class CombatUnit;

// Turns the stat techs into the tec-count layers of the player's machines (at battle start) and of the run's
// heroes (after a purchase or an upgrade). Each application clears the layers first, so nothing piles up.
class TecEffectManager {
public:
    explicit TecEffectManager(::Stage& stage) : _stage(stage) {}

    // Techs 2 to 7 on the player's machines on the field (map machines never get a bonus).
    void SetMachineTec();
    // Techs 8 to 13 by hero class, then the hero-list techs in their fixed order, on every roster hero.
    void SetHeroTec();

    void ResetMachineTec();
    void SetTec2();
    void SetTec3();
    void SetTec4();
    void SetTec5();
    void SetTec6();
    void SetTec7();
    void ResetHeroTec();
    void SetTec8();
    void SetTec9();
    void SetTec10();
    void SetTec11();
    void SetTec12();
    void SetTec13();
    // One hero-list tech: every roster hero whose id is listed, when the tech is unlocked.
    void SetStoryTec(int tecId, std::span<const int> heroIds);

private:
    void SetMachineClassTec(int tecId, bool hpMax);
    void SetHeroClassTec(int tecId);
    void AddHeroTec(CombatUnit& unit, int value);

    ::Stage& _stage;
};
