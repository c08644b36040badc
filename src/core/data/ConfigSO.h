#pragma once

#include "core/data/DataTables.h"

// References every design table.
struct ConfigSO {
    ::GoodsDataSO GoodsDataSo;
    ::GroupDataSO GroupDataSO;
    ::HeroDataSO HeroDataSO;
    ::UpStarDataSO HeroCardUpStarDataSO;
    ::TecDataSO TecDataSO;
    ::UpStarDataSO TecCardUpStarDataSO;
    ::HeroClassDataSO HeroClassDataSo;
    ::SkillDataSO ShangGuSkillDataSo;
    ::SkillDataSO MeiRenSkillDataSo;
    ::SkillDataSO GongJiangSkillDataSo;
    ::SkillDataSO ZhanShiSkillDataSo;
    ::SkillDataSO SheShouSkillDataSo;
    ::SkillDataSO FaShiSkillDataSo;
    ::SkillDataSO JunShiSkillDataSo;
    ::SkillDataSO SiShiSkillDataSo;
    ::SkillDataSO NuShouSkillDataSo;
    ::SkillDataSO TongShuaiSkillDataSo;
    ::SkillDataSO TianShiSkillDataSo;
    ::SkillDataSO DuDuSkillDataSo;
    ::SkillDataSO DaDaoSkillDataSo;
    ::SkillDataSO DaDunSkillDataSo;
    ::SkillDataSO ShenYiSkillDataSo;
    ::SkillDataSO FeiJiangSkillDataSo;
    ::SkillDataSO MouShiSkillDataSo;
    ::SkillDataSO ChangQiangSkillDataSo;
    ::EqDataSO EqDataSO;
    ::RecipeDataSO RecipeDataSO;
    ::StageUpStarDataSO StageUpStarDataSO;
    ::StageUpGradeDataSO StageUpGradeDataSO;
    ::MachineDataSO MachineDataSO;
    ::MapMachineDataSO MapMachineDataSO;
    ::RandomMapMachineDataSO RandomMapMachineDataSO;
    ::StageDataSO StageDataSo;
    ::StoryStageManager StoryStageManager;

    // The skill table of the class of the same name; null for a value outside the 18 classes.
    const SkillDataSO* GetSkillDataSO(CombatHeroClass heroClass) const;
};
