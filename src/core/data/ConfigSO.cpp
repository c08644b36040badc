/*
 * Turns a hero class into the address of the matching skill table held inside the ConfigSO. The
 * pointer is not owned by the caller and stays valid only as long as that ConfigSO object does.
 */
#include "core/data/ConfigSO.h"

const SkillDataSO* ConfigSO::GetSkillDataSO(CombatHeroClass heroClass) const {
    switch (heroClass) {
    case CombatHeroClass::ShangGu:
        return &ShangGuSkillDataSo;
    case CombatHeroClass::MeiRen:
        return &MeiRenSkillDataSo;
    case CombatHeroClass::GongJiang:
        return &GongJiangSkillDataSo;
    case CombatHeroClass::ZhanShi:
        return &ZhanShiSkillDataSo;
    // The enum order and the field order differ: SiShi is 4 here, but its table is declared after
    // the JunShi one. Each class is therefore matched by name, not by an offset from the first
    // table.
    case CombatHeroClass::SiShi:
        return &SiShiSkillDataSo;
    case CombatHeroClass::SheShou:
        return &SheShouSkillDataSo;
    case CombatHeroClass::FaShi:
        return &FaShiSkillDataSo;
    case CombatHeroClass::JunShi:
        return &JunShiSkillDataSo;
    case CombatHeroClass::NuShou:
        return &NuShouSkillDataSo;
    case CombatHeroClass::TongShuai:
        return &TongShuaiSkillDataSo;
    case CombatHeroClass::TianShi:
        return &TianShiSkillDataSo;
    case CombatHeroClass::DuDu:
        return &DuDuSkillDataSo;
    case CombatHeroClass::DaDun:
        return &DaDunSkillDataSo;
    case CombatHeroClass::DaDao:
        return &DaDaoSkillDataSo;
    case CombatHeroClass::ShenYi:
        return &ShenYiSkillDataSo;
    case CombatHeroClass::FeiJiang:
        return &FeiJiangSkillDataSo;
    case CombatHeroClass::MouShi:
        return &MouShiSkillDataSo;
    case CombatHeroClass::ChangQiang:
        return &ChangQiangSkillDataSo;
    }
    // Reached by an integer cast to the enum without a range check, such as 18, which matches no
    // case.
    return nullptr;
}
