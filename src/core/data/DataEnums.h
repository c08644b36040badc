#pragma once

#include "battle/stats/DamageType.h"

// Enumerations the design data stores as integers; numbered as the data files write them.

enum class GoodsClass : int { Yuanbao = 0, Yuque = 1, Tec = 2, Hero = 3, Ling = 4 };

enum class CurrencyType : int { Yuanbao = 0, Yuque = 1 };

enum class CombatHeroClass : int {
    ShangGu = 0,
    MeiRen = 1,
    GongJiang = 2,
    ZhanShi = 3,
    SiShi = 4,
    SheShou = 5,
    FaShi = 6,
    JunShi = 7,
    NuShou = 8,
    TongShuai = 9,
    TianShi = 10,
    DuDu = 11,
    DaDun = 12,
    DaDao = 13,
    ShenYi = 14,
    FeiJiang = 15,
    MouShi = 16,
    ChangQiang = 17,
};

enum class CombatMachineClass : int {
    LaJi = 0,
    DaLaJi = 1,
    JianTa = 2,
    MuZhuang = 3,
    DiCi = 4,
    TuLei = 5,
    DiLei = 6,
    LianNu = 7,
    TouShi = 8,
    NuTa = 9,
    GunMu = 10,
    XianKeng = 11,
};

enum class CombatMonsterClass : int {
    ZhanShi = 0,
    SheShou = 1,
    FaShi = 2,
    HanDi = 3,
    WenYi = 4,
    ZiBao = 5,
    JiangWang = 6,
    BianShen = 7,
};

// Highest member of each enumeration, for range checks of loaded data.
inline constexpr int GoodsClassMax = 4;
inline constexpr int CurrencyTypeMax = 1;
inline constexpr int DamageTypeMax = 1;
inline constexpr int CombatHeroClassMax = 17;
inline constexpr int CombatMachineClassMax = 11;
inline constexpr int CombatMonsterClassMax = 7;
