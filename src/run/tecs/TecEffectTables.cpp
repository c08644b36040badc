/*
 * Holds the fixed lists of which machine classes, hero classes and hero ids each stat tech
 * reaches, and hands them out as spans. The rows point at the arrays above them, and all of it is
 * constant data with static storage, so the spans stay valid for the whole program.
 * TecEffectManager finds class rows by tech id but walks the hero-list rows in table order.
 */
#include "run/tecs/TecEffectTables.h"

namespace TecEffectTables {

namespace {

using M = CombatMachineClass;
using H = CombatHeroClass;

constexpr M kTec2[] = {M::MuZhuang};
constexpr M kTec3[] = {M::JianTa, M::LianNu, M::NuTa};
// Shares DiCi and TouShi with tech 6, but XianKeng stands only here and GunMu only there. A
// XianKeng machine thus gets hit points and no damage from these two techs, and a GunMu machine
// the reverse.
constexpr M kTec4[] = {M::DiCi, M::TouShi, M::XianKeng};
constexpr M kTec5[] = {M::JianTa, M::LianNu, M::NuTa};
constexpr M kTec6[] = {M::DiCi, M::TouShi, M::GunMu};
constexpr M kTec7[] = {M::TuLei, M::DiLei};

// No hero class appears in more than one of the lists for techs 8 to 13, so a hero gets at most
// one class tech.
constexpr H kTec8[] = {H::ZhanShi, H::FeiJiang};
constexpr H kTec9[] = {H::SheShou, H::NuShou};
constexpr H kTec10[] = {H::FaShi, H::MouShi};
constexpr H kTec11[] = {H::JunShi, H::TongShuai, H::TianShi, H::DuDu};
constexpr H kTec12[] = {H::GongJiang, H::ShenYi};
constexpr H kTec13[] = {H::SiShi, H::DaDun, H::DaDao, H::ChangQiang};

// From here on the entries are hero ids. They are only tested for membership, so their order
// within a list has no effect, and a repeated id would not apply the tech twice.
constexpr int kTec14[] = {108, 109, 105, 117, 119};
constexpr int kTec15[] = {200, 300, 400};
constexpr int kTec16[] = {101, 103};
// Lists may overlap: hero 103 is in this one and in that of tech 16, and gets both when both are
// unlocked.
constexpr int kTec17[] = {107, 103};
constexpr int kTec18[] = {101, 120, 113};
constexpr int kTec19[] = {108, 109};
constexpr int kTec20[] = {115, 111};
constexpr int kTec21[] = {116, 117};
constexpr int kTec22[] = {121, 112};
constexpr int kTec23[] = {110, 106};
// Tech ids are not continuous, going from 23 to 31 here and later from 47 to 61 and from 74 to 91,
// so a row's position must not be used as its id.
constexpr int kTec31[] = {207, 202, 200};
constexpr int kTec32[] = {207, 202, 208, 209, 112};
constexpr int kTec33[] = {201, 102};
constexpr int kTec34[] = {200, 205, 212};
constexpr int kTec35[] = {202, 215};
constexpr int kTec36[] = {207, 116};
constexpr int kTec37[] = {201, 204};
constexpr int kTec38[] = {201, 203};
constexpr int kTec39[] = {207, 113};
constexpr int kTec40[] = {119, 208, 120};
constexpr int kTec41[] = {200, 201};
constexpr int kTec42[] = {213, 210};
constexpr int kTec43[] = {201, 217};
constexpr int kTec44[] = {207, 206, 218};
constexpr int kTec45[] = {121, 201};
constexpr int kTec46[] = {106, 209, 214};
constexpr int kTec47[] = {207, 112};
constexpr int kTec61[] = {113, 105, 312, 315, 317};
constexpr int kTec62[] = {300, 303, 304, 306, 307};
constexpr int kTec63[] = {302, 308, 307};
constexpr int kTec64[] = {301, 309, 305, 311, 318};
constexpr int kTec65[] = {300, 116};
constexpr int kTec66[] = {119, 309, 300, 302};
constexpr int kTec67[] = {300, 104};
constexpr int kTec68[] = {300, 310};
constexpr int kTec69[] = {300, 120};
constexpr int kTec70[] = {317, 316};
constexpr int kTec71[] = {300, 314};
constexpr int kTec72[] = {107, 300};
constexpr int kTec73[] = {106, 300};
constexpr int kTec74[] = {300, 311};
constexpr int kTec91[] = {401, 402, 403, 409};
constexpr int kTec92[] = {400, 407, 410};
constexpr int kTec93[] = {401, 404, 102};
constexpr int kTec94[] = {401, 406};
constexpr int kTec95[] = {405, 408};
constexpr int kTec96[] = {400, 412};
constexpr int kTec97[] = {400, 113};
constexpr int kTec98[] = {401, 407};
constexpr int kTec99[] = {418, 404, 415};
constexpr int kTec100[] = {400, 416};
constexpr int kTec101[] = {411, 407};
constexpr int kTec102[] = {411, 108};
constexpr int kTec103[] = {409, 403};

// The flag is true for maximum hit points (techs 2 to 4) and false for damage (5 to 7). A new row
// has no effect by itself: SetMachineTec calls its techs by number and needs a step for it.
constexpr MachineTec kMachineTecs[] = {
    {2, true, kTec2},  {3, true, kTec3},  {4, true, kTec4},
    {5, false, kTec5}, {6, false, kTec6}, {7, false, kTec7},
};

// As with machines, SetHeroTec names these techs one by one, so a new row also needs a call there.
constexpr HeroClassTec kHeroClassTecs[] = {
    {8, kTec8}, {9, kTec9}, {10, kTec10}, {11, kTec11}, {12, kTec12}, {13, kTec13},
};

// SetHeroTec loops over this table, so a row added here is applied without further code, while an
// id array without a row is never used.
constexpr HeroListTec kHeroListTecs[] = {
    {14, kTec14}, {15, kTec15},   {16, kTec16},   {17, kTec17},   {18, kTec18},   {19, kTec19}, {20, kTec20},
    {21, kTec21}, {22, kTec22},   {23, kTec23},   {31, kTec31},   {32, kTec32},   {33, kTec33}, {34, kTec34},
    {35, kTec35}, {36, kTec36},   {37, kTec37},   {38, kTec38},   {39, kTec39},   {40, kTec40}, {41, kTec41},
    {42, kTec42}, {43, kTec43},   {44, kTec44},   {45, kTec45},   {46, kTec46},   {47, kTec47}, {61, kTec61},
    {62, kTec62}, {63, kTec63},   {64, kTec64},   {65, kTec65},   {66, kTec66},   {67, kTec67}, {68, kTec68},
    {69, kTec69}, {70, kTec70},   {71, kTec71},   {72, kTec72},   {73, kTec73},   {74, kTec74}, {91, kTec91},
    {92, kTec92}, {93, kTec93},   {94, kTec94},   {95, kTec95},   {96, kTec96},   {97, kTec97}, {98, kTec98},
    {99, kTec99}, {100, kTec100}, {101, kTec101}, {102, kTec102}, {103, kTec103},
};

} // namespace

std::span<const MachineTec> MachineTecs() {
    return kMachineTecs;
}

std::span<const HeroClassTec> HeroClassTecs() {
    return kHeroClassTecs;
}

std::span<const HeroListTec> HeroListTecs() {
    return kHeroListTecs;
}

} // namespace TecEffectTables
