/*
 * Fires the hero's bullets: normal attacks, skill bullets, the follow-ups that some of them leave
 * behind, and the equipment passives. A pattern is a constant row; a spawn method puts what
 * changes per call (place, target, multiplier, life) into a BulletShot and hands both to
 * BulletRecipe's Spawn. Follow-ups run from closures carried by a bullet, so those hold handles
 * and the hero's id instead of the spawner. Init must come first, because it sets the parent that
 * Shot demands and makes the passive clocks, whose ticks come back here through the callbacks
 * built in MakeClock.
 */
#include "battle/hero/HeroBulletSpawner.h"

#include "battle/bullet/BulletRecipe.h"
#include "battle/bullet/HeroBullet.h"
#include "battle/hero/CombatHero.h"
#include "battle/monster/CombatMonster.h"
#include "battle/skilltarget/SpecialSkillTarget.h"
#include "battle/stats/CombatUnit.h"
#include "core/game/Game.h"
#include "core/pools/TransParManager.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/util/Random.h"
#include "profile/world/World.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace BulletRecipe;

namespace {

// Short names that let a whole pattern fit on one table line; N fills a sound slot that plays
// nothing.
constexpr int N = kNoSound;
constexpr Action None = Action::None;
constexpr Action Destroy = Action::Destroy;
// A row with Custom relies on a closure in the shot: A6 and B6 set onFirstHit and onEnd, A10 and
// B10 only onEnd. A new Custom row needs its spawn method to set the matching one.
constexpr Action Custom = Action::Custom;

// Every hero pattern, one row each, in the order of the game's pattern tables. A Custom action is the
// pattern's follow-up; a multiplier, scale, life or stun that comes from the skill row is overridden by the
// named method (the value here is then the row's neutral one).
namespace Rows {
// clang-format off
//                       effect facing              sounds     mult  motion          speed scale  life   stun  first hit end
// ---- normal attacks ----
constexpr BulletRow A1   {61,  Facing::Aimed,     {2, N},    1,    Motion::Stands, 0,    1,     0.2f,  0,    None,    Destroy};
// Values are matched to BulletRow's fields by position, so a field added or moved there means
// realigning these rows and those in kPassives.
constexpr BulletRow A2   {28,  Facing::Aimed,     {0, N},    1,    Motion::Aimed,  2,    0.1f,  10,    0,    Destroy, Destroy};
constexpr BulletRow A3   {238, Facing::Unrotated, {22, 46},  0.5f, Motion::Stands, 0,    2,     0.5f,  0.5f, None,    Destroy};
constexpr BulletRow A4X  {83,  Facing::Unrotated, {34, N},   0.3f, Motion::Up,     0.5f, 0.5f,  20,    0.3f, None,    Destroy};
constexpr BulletRow A4   {21,  Facing::Aimed,     {2, N},    1,    Motion::Stands, 0,    1.5f,  0.5f,  0,    None,    Destroy};
// Multiplier 0 goes with the two Custom actions: the damage is left to DA3, multiplier 1, which
// replaces this bullet at its first hit or at the end of its life.
constexpr BulletRow A6   {2,   Facing::Aimed,     {41, N},   0,    Motion::Aimed,  1,    0.1f,  5,     0,    Custom,  Custom};
constexpr BulletRow A7   {66,  Facing::Unrotated, {9, N},    1,    Motion::Stands, 0,    1,     3,     0,    None,    Destroy};
constexpr BulletRow A9   {28,  Facing::Aimed,     {38, N},   1,    Motion::Aimed,  10,   0.1f,  0.3f,  0,    None,    Destroy};
// Hits with 0.5 while it stands for 0.5, then leaves DA10 at the same spot, which stands ten times
// as long (life 5).
constexpr BulletRow A10  {40,  Facing::Unrotated, {8, N},    0.5f, Motion::Stands, 0,    1,     0.5f,  0,    None,    Custom};
constexpr BulletRow A11  {200, Facing::Unrotated, {10, N},   1,    Motion::Stands, 0,    0.75f, 0.5f,  1,    None,    Destroy};
constexpr BulletRow A12  {96,  Facing::Unrotated, {3, N},    1,    Motion::Stands, 0,    1,     1,     0,    None,    Destroy};
constexpr BulletRow A13  {54,  Facing::Aimed,     {27, N},   1,    Motion::Aimed,  5,    0.1f,  0.2f,  0,    None,    Destroy};
// ---- follow-ups ----
constexpr BulletRow DA3  {195, Facing::Unrotated, {10, N},   1,    Motion::Up,     0,    0.75f, 0.3f,  0,    None,    Destroy};
constexpr BulletRow DA10 {8,   Facing::Unrotated, {N, N},    0.5f, Motion::Stands, 0,    1,     5,     0,    None,    Destroy};
// Only the life of 0.3 is certain to apply as written: the methods that fire DB3 pass their own
// multiplier and scale.
constexpr BulletRow DB3  {195, Facing::Unrotated, {10, N},   1,    Motion::Up,     0,    1,     0.3f,  0,    None,    Destroy};
// Multiplier and life are replaced by each method that fires DB10; the scale of 1 is kept.
constexpr BulletRow DB10 {8,   Facing::Unrotated, {N, N},    1,    Motion::Stands, 0,    1,     1,     0,    None,    Destroy};
// ---- skill bullets ----
constexpr BulletRow B1   {80,  Facing::Unrotated, {7, N},    1,    Motion::Stands, 0,    1,     0.5f,  0,    None,    Destroy};
constexpr BulletRow B2   {28,  Facing::Aimed,     {0, N},    1,    Motion::Aimed,  2,    0.2f,  5,     0,    Destroy, Destroy};
constexpr BulletRow B3   {12,  Facing::Unrotated, {33, N},   1,    Motion::Stands, 0,    1,     1,     0,    None,    Destroy};
constexpr BulletRow B04  {601, Facing::Unrotated, {N, N},    1,    Motion::Stands, 0,    1,     1.5f,  0,    None,    Destroy};
constexpr BulletRow B5   {32,  Facing::Unrotated, {N, N},    1,    Motion::Stands, 0,    1,     0.5f,  0,    None,    Destroy};
constexpr BulletRow B6   {2,   Facing::Aimed,     {41, N},   0,    Motion::Aimed,  1,    0.2f,  3,     0,    Custom,  Custom};
constexpr BulletRow B07  {604, Facing::Unrotated, {16, 33},  1,    Motion::Stands, 0,    0.75f, 1.5f,  0,    None,    Destroy};
// SpawnBulletB7 replaces multiplier, scale and life, so from this row come the effect, the sound
// and the lack of motion and stun.
constexpr BulletRow B7   {66,  Facing::Unrotated, {9, N},    1,    Motion::Stands, 0,    1,     1,     0,    None,    Destroy};
constexpr BulletRow B8   {73,  Facing::Unrotated, {5, N},    1,    Motion::Stands, 0,    2,     2,     0,    None,    Destroy};
constexpr BulletRow B9   {28,  Facing::Aimed,     {1, N},    1,    Motion::Aimed,  10,   0.15f, 1,     0,    None,    Destroy};
constexpr BulletRow B010 {602, Facing::Unrotated, {16, N},   1,    Motion::Stands, 0,    0.75f, 1.5f,  0,    None,    Destroy};
// The 0.3 stays in force, since SpawnBulletB10 passes its damage multiple to the follow-up and not
// to this bullet.
constexpr BulletRow B10  {40,  Facing::Unrotated, {8, N},    0.3f, Motion::Stands, 0,    1,     0.5f,  0,    None,    Custom};
constexpr BulletRow B011 {611, Facing::Unrotated, {12, 33},  1,    Motion::Stands, 0,    0.75f, 1.5f,  0,    None,    Destroy};
constexpr BulletRow B11  {200, Facing::Unrotated, {10, N},   1,    Motion::Stands, 0,    0.75f, 0.5f,  3,    None,    Destroy};
constexpr BulletRow B012 {603, Facing::Unrotated, {14, N},   1,    Motion::Stands, 0,    0.75f, 1.5f,  0,    None,    Destroy};
// Nothing here is overridden by SpawnBulletB12; a change of the low multiplier or the large scale
// acts directly on the skill.
constexpr BulletRow B12  {882, Facing::Unrotated, {3, N},    0.2f, Motion::Stands, 0,    10,    1.2f,  0,    None,    Destroy};
constexpr BulletRow B13  {141, Facing::Unrotated, {10, N},   1,    Motion::Up,     0,    0.5f,  0.3f,  0,    None,    Destroy};
constexpr BulletRow B014 {610, Facing::Unrotated, {N, N},    1,    Motion::Stands, 0,    0.75f, 1.5f,  0,    None,    Destroy};
// The multiplier of 0.5 is fixed: the skill's numbers go into scale and stun instead, see
// SpawnBulletB14.
constexpr BulletRow B14  {254, Facing::Unrotated, {33, N},   0.5f, Motion::Stands, 0,    1,     2,     0,    None,    Destroy};
// B20 to B23 are one bullet in four directions. Facing and motion are separate columns and have to
// be changed together, or the picture points one way while the bullet flies another.
constexpr BulletRow B20  {33,  Facing::Up,        {44, N},   1,    Motion::Up,     2,    1,     3,     0,    None,    Destroy};
constexpr BulletRow B21  {33,  Facing::Down,      {44, N},   1,    Motion::Down,   2,    1,     3,     0,    None,    Destroy};
constexpr BulletRow B22  {33,  Facing::Left,      {44, N},   1,    Motion::Left,   2,    1,     3,     0,    None,    Destroy};
constexpr BulletRow B23  {33,  Facing::Right,     {44, N},   1,    Motion::Right,  2,    1,     3,     0,    None,    Destroy};
// clang-format on
} // namespace Rows

// Where a passive bullet is born: at the spawner, or at a random point within 0.5 of the hero.
enum class PassiveAt { Spawner, NearHero };

// One equipment passive: the clock's speed, the birthplace and the bullet. MakeClock reads the
// speed, FirePassive the place and the row.
struct PassiveRow {
    // The key PassiveIndex searches for; it has to be unique, since the first match wins.
    int eqId;
    // Speed 5 gives a shot every 6 seconds, 30 one every second, and 45 one every 0.67 seconds.
    float speed; // the clock fires every 30 / speed seconds
    // Read by FirePassive only; 505 has its own method, which always starts at the spawner.
    PassiveAt at;
    BulletRow row;
};

// The fourteen equipment passives, in the order their clocks are made and advanced. Every one is destroyed at
// the end of its life; 505 is two bullets (its facing and direction come with each call).
// clang-format off
//                                       id   speed  at                    effect facing            sounds    mult  motion          speed scale  life  stun  first hit end
constexpr PassiveRow kPassives[14] = {
    {205, 5,    PassiveAt::Spawner,  {28,  Facing::Up,        {51, N},  0.3f, Motion::Up,     3,    0.1f,  1,    0,    Destroy, Destroy}},
    {305, 5,    PassiveAt::Spawner,  {28,  Facing::Up,        {51, N},  0.3f, Motion::Up,     3,    0.1f,  1.5f, 0,    None,    Destroy}},
    {401, 5,    PassiveAt::Spawner,  {33,  Facing::Up,        {52, N},  0.3f, Motion::Up,     2,    0.75f, 0.75f,0,    None,    Destroy}},
    {501, 6,    PassiveAt::Spawner,  {33,  Facing::Up,        {52, N},  0.3f, Motion::Up,     2,    1,     2,    0,    None,    Destroy}},
    {402, 30,   PassiveAt::NearHero, {37,  Facing::Unrotated, {53, N},  0.3f, Motion::Stands, 0,    0.8f,  0.5f, 0,    None,    Destroy}},
    {502, 45,   PassiveAt::NearHero, {37,  Facing::Unrotated, {53, N},  0.3f, Motion::Stands, 0,    1,     0.5f, 0,    None,    Destroy}},
    {403, 10,   PassiveAt::Spawner,  {96,  Facing::Unrotated, {54, N},  0.3f, Motion::Stands, 0,    1,     1,    0,    None,    Destroy}},
    {503, 15,   PassiveAt::Spawner,  {96,  Facing::Unrotated, {54, N},  0.5f, Motion::Stands, 0,    1,     1,    0,    None,    Destroy}},
    {404, 5,    PassiveAt::Spawner,  {227, Facing::Unrotated, {55, 56}, 0.3f, Motion::Stands, 0,    2,     1,    0,    None,    Destroy}},
    {504, 7.5f, PassiveAt::Spawner,  {15,  Facing::Unrotated, {55, 56}, 0.3f, Motion::Stands, 0,    2.5f,  0.5f, 0,    None,    Destroy}},
    {505, 6,    PassiveAt::Spawner,  {69,  Facing::Aimed,     {52, N},  0.3f, Motion::Stands, 2,    1,     0.5f, 0,    None,    Destroy}},
    {506, 30,   PassiveAt::NearHero, {8,   Facing::Unrotated, {N, N},   0.3f, Motion::Stands, 0,    0.5f,  5,    0,    None,    Destroy}},
    {509, 1,    PassiveAt::Spawner,  {12,  Facing::Unrotated, {57, N},  1,    Motion::Stands, 0,    1,     1,    0,    None,    Destroy}},
    {513, 3,    PassiveAt::Spawner,  {151, Facing::Unrotated, {56, N},  0.1f, Motion::Stands, 0,    2.5f,  0.5f, 0.2f, None,    Destroy}},
};
// clang-format on

int PassiveIndex(int eqId) {
    // The position found here is also the slot in _passiveClocks, so the bound of 14 has to follow
    // the table's size and the clock array has to have a slot for each row.
    for (int i = 0; i < 14; ++i)
        if (kPassives[i].eqId == eqId)
            return i;
    // No passive has this id. PassiveClock tests for it; MakeClock and FirePassive index straight
    // away and must be given an id from the table.
    return -1;
}

engine::Vec3 PositionOf(const engine::Component& component) {
    return component.Owner().GetTransform().Position();
}

// What a follow-up needs once its parent bullet ends: never the spawner (the hero may be gone by then).
struct FollowUpContext {
    // The spawner's template and the shared bullet parent, copied as handles, so that each can be
    // tested when the parent bullet ends.
    engine::Handle<const engine::GameObject> bulletTemplate;
    engine::Handle<engine::GameObject> parent;
    engine::Handle<CombatHero> hero; // credited with the hits while it is on the field
    int heroId = 0;                  // the run hero whose numbers the follow-up fires with
};

// The run hero's stats, read when the follow-up is made (a dead hero stays in the roster); none without one.
CombatUnit* RunHeroUnit(int heroId) {
    ::World* world = Game::TryWorld();
    // With no world or no stage there is no roster to ask, and the follow-up is simply not made.
    if (!world || !world->HasStage())
        return nullptr;
    StageHero* stageHero = world->Stage().StageHeroManager.GetStageHero(heroId);
    // The pointer is borrowed from the run hero's shared CombatUnit; use it at once and do not
    // keep it.
    return stageHero ? stageHero->CombatUnit.get() : nullptr;
}

// The follow-up at a point; not made once the run hero, the template or the parent is gone.
void SpawnFollowUp(const FollowUpContext& context, engine::Vec3 at, const BulletRow& row,
                   std::optional<float> multiplier, std::optional<float> scale, std::optional<float> life) {
    // The handles are resolved here, at the moment of firing, because the bullet that carried the
    // context may have flown for a long time since they were taken.
    const engine::GameObject* templ = context.bulletTemplate.Get();
    engine::GameObject* parent = context.parent.Get();
    CombatUnit* unit = RunHeroUnit(context.heroId);
    // The combat hero is deliberately not among these tests: a hero that died while its bullet was
    // in the air still gets its follow-up, only with a null hero in the shot. Unlike Shot, this
    // leaves quietly instead of throwing.
    if (!templ || !parent || !unit)
        return;
    BulletShot shot(*templ, *parent, *unit, context.hero.Get());
    shot.spawnPoint = at;
    // An empty optional leaves the row's own value in force; DA3 and DA10 are fired with all three
    // empty.
    shot.multiplier = multiplier;
    shot.scale = scale;
    shot.life = life;
    Spawn(row, std::move(shot));
}

// Destroys the ending bullet, then makes the follow-up at the position it had (read before the destruction).
void DestroyAndSpawn(const FollowUpContext& context, HeroBullet& ending, const BulletRow& row,
                     std::optional<float> multiplier = {}, std::optional<float> scale = {},
                     std::optional<float> life = {}) {
    // Order matters: the position has to be copied before the next line, as the bullet's transform
    // must not be read after its destruction.
    const engine::Vec3 at = PositionOf(ending);
    DestroyBullet(ending);
    SpawnFollowUp(context, at, row, multiplier, scale, life);
}

FollowUpContext ContextOf(const engine::Handle<const engine::GameObject>& bulletTemplate,
                          const engine::Handle<engine::GameObject>& parent, CombatHero& combatHero) {
    // Takes the id beside the handle because the two end at different times: the handle empties
    // with the unit on the field, while the id still finds the run hero in the roster.
    return FollowUpContext{bulletTemplate, parent, engine::Handle<CombatHero>(combatHero),
                           combatHero.HeroId()};
}

} // namespace

HeroBulletSpawner::HeroBulletSpawner() = default;
// Copies the template only. The clocks, the bullet parent and the generator belong to one spawner,
// so a copy starts without them and needs its own Init before it can fire.
HeroBulletSpawner::HeroBulletSpawner(const HeroBulletSpawner& other)
    : engine::Component(other), HeroBullet(other.HeroBullet) {}
HeroBulletSpawner::~HeroBulletSpawner() = default;

std::unique_ptr<engine::Component> HeroBulletSpawner::Clone() const {
    return CloneAs(*this);
}

void HeroBulletSpawner::RemapReferences(const engine::ReferenceMap& map) {
    // The template is the only reference a copy brings along, hence the only one to remap.
    HeroBullet = map.Remap(HeroBullet);
}

void HeroBulletSpawner::SetRandom(std::unique_ptr<engine::IRandom> random) {
    // Replaces the generator for all later draws. Passing null is allowed: the next draw then
    // makes a fresh one.
    _random = std::move(random);
}

engine::IRandom& HeroBulletSpawner::Random() {
    // Made at the first draw, so a generator given through SetRandom before that is used from the
    // very first number on.
    if (!_random)
        _random = std::make_unique<engine::Random>(engine::EntropySeed());
    return *_random;
}

void HeroBulletSpawner::Init(CombatHero& combatHero) {
    // Bullets hang under this shared parent and not under the hero, so they are not part of the
    // hero's tree. Shot throws until it is set, which is why it comes before the clocks.
    _parentTransform = &Game::TransParManager().Parent("HeroBulletTransPar", "HeroBulletSpawner");
    // All fourteen clocks are made whatever the hero holds; a clock does nothing until it is
    // advanced, and CombatHero's EqAttack does that for the items held. The calls follow the order
    // of kPassives.
    TimerTriggerSpawnBulletC205(combatHero);
    TimerTriggerSpawnBulletC305(combatHero);
    TimerTriggerSpawnBulletC401(combatHero);
    TimerTriggerSpawnBulletC501(combatHero);
    TimerTriggerSpawnBulletC402(combatHero);
    TimerTriggerSpawnBulletC502(combatHero);
    TimerTriggerSpawnBulletC403(combatHero);
    TimerTriggerSpawnBulletC503(combatHero);
    TimerTriggerSpawnBulletC404(combatHero);
    TimerTriggerSpawnBulletC504(combatHero);
    TimerTriggerSpawnBulletC505(combatHero);
    TimerTriggerSpawnBulletC506(combatHero);
    TimerTriggerSpawnBulletC509(combatHero);
    TimerTriggerSpawnBulletC513(combatHero);
}

BulletShot HeroBulletSpawner::Shot(CombatHero& combatHero, engine::Vec3 at) const {
    const engine::GameObject* templ = HeroBullet.Get();
    engine::GameObject* parent = _parentTransform.Get();
    // The common gate of normal, skill and passive bullets: a missing template, parent or unit is
    // a setup error and throws, whereas SpawnFollowUp treats the same lack as normal.
    if (!templ || !parent || !combatHero.CombatUnit)
        throw std::logic_error("HeroBulletSpawner on '" + Owner().Name() +
                               "': no bullet template, bullet parent or unit (Init first)");
    // The shot refers to the live CombatUnit and names the hero as the one who fired; the rest of
    // its fields are filled by the callers, and what they leave empty comes from the row.
    BulletShot shot(*templ, *parent, *combatHero.CombatUnit, &combatHero);
    shot.spawnPoint = at;
    return shot;
}

BulletShot HeroBulletSpawner::AtSpawner(CombatHero& combatHero) const {
    // The place is read when the bullet is fired, so it follows a hero that has been moved.
    return Shot(combatHero, PositionOf(*this));
}

BulletShot HeroBulletSpawner::FacingTarget(CombatHero& combatHero, engine::Vec3 at,
                                           engine::Vec3 target) const {
    BulletShot shot = Shot(combatHero, at);
    // The angle is measured from the hero and not from the point of birth. With the spawner set
    // off from the hero's centre, the two would give slightly different rotations for a near
    // target.
    shot.facingFrom = PositionOf(combatHero);
    shot.facingTo = target;
    // The same point serves rotation and flight: rows with Facing::Aimed turn towards it, rows
    // with Motion::Aimed also fly at it. It is a copy, so a target that moves on afterwards is not
    // followed.
    shot.aimPoint = target;
    return shot;
}

engine::Vec3 HeroBulletSpawner::SkillTargetPosition() {
    // Read at the cast, from the one skill target the game holds; the skills that aim by hand get
    // their point here.
    return Game::SkillTarget().GetTransform().Position();
}

// ---- normal attacks ----

void HeroBulletSpawner::SpawnBulletA1(CombatHero& combatHero, CombatMonster& combatMonster) {
    // A1 stands at the spawner, so the monster's position decides only which way it is turned.
    Spawn(Rows::A1, FacingTarget(combatHero, PositionOf(*this), PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA2(CombatHero& combatHero, CombatMonster& combatMonster) {
    Spawn(Rows::A2, FacingTarget(combatHero, PositionOf(*this), PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA3(CombatHero& combatHero) {
    Spawn(Rows::A3, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletA4(CombatHero& combatHero) {
    // The overload without a monster fires a different row, A4X: it rises from a random point far
    // below, while the overload with a monster stands at the spawner and faces the target.
    Spawn(Rows::A4X, Shot(combatHero, RandomSetPositionX()));
}
void HeroBulletSpawner::SpawnBulletA4(CombatHero& combatHero, CombatMonster& combatMonster) {
    Spawn(Rows::A4, FacingTarget(combatHero, PositionOf(*this), PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA6(CombatHero& combatHero, CombatMonster& combatMonster) {
    BulletShot shot = FacingTarget(combatHero, PositionOf(*this), PositionOf(combatMonster));
    // The closure outlives this call, so it takes the context by value; capturing this or
    // combatHero would leave it with a dangling reference once the hero is gone.
    const FollowUpContext context = ContextOf(HeroBullet, _parentTransform, combatHero);
    shot.onFirstHit = [context](::HeroBullet& b) { DestroyAndSpawn(context, b, Rows::DA3); };
    // Hit and end of life share one action: a bullet that meets nobody still bursts where its life
    // runs out.
    shot.onEnd = shot.onFirstHit;
    Spawn(Rows::A6, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletA7(CombatHero& combatHero, CombatMonster& combatMonster) {
    // Born on the monster and standing there; the monster is needed for this one position and is
    // not referred to afterwards.
    Spawn(Rows::A7, Shot(combatHero, PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA9(CombatHero& combatHero, CombatMonster& combatMonster) {
    Spawn(Rows::A9, FacingTarget(combatHero, PositionOf(*this), PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA10(CombatHero& combatHero, CombatMonster& combatMonster) {
    BulletShot shot = Shot(combatHero, PositionOf(combatMonster));
    const FollowUpContext context = ContextOf(HeroBullet, _parentTransform, combatHero);
    // Only the end of life is hooked, in line with the row's None for the first hit, so this
    // bullet can strike during its whole life before DA10 takes its place.
    shot.onEnd = [context](::HeroBullet& b) { DestroyAndSpawn(context, b, Rows::DA10); };
    Spawn(Rows::A10, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletA11(CombatHero& combatHero, CombatMonster& combatMonster) {
    Spawn(Rows::A11, Shot(combatHero, PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA12(CombatHero& combatHero, CombatMonster& combatMonster) {
    Spawn(Rows::A12, Shot(combatHero, PositionOf(combatMonster)));
}
void HeroBulletSpawner::SpawnBulletA13(CombatHero& combatHero, CombatMonster* combatMonster) {
    // The only normal attack that takes a pointer: without a target nothing is fired.
    if (!combatMonster)
        return;
    Spawn(Rows::A13, FacingTarget(combatHero, PositionOf(*this), PositionOf(*combatMonster)));
}

// ---- follow-ups ----

void HeroBulletSpawner::SpawnBulletDA3(CombatHero& combatHero, const engine::GameObject& parentBulletTra) {
    // Fires the follow-up at the given object's position without destroying that object; the
    // DestroyAndSpawn methods below do both.
    SpawnFollowUp(ContextOf(HeroBullet, _parentTransform, combatHero),
                  parentBulletTra.GetTransform().Position(), Rows::DA3, {}, {}, {});
}
void HeroBulletSpawner::SpawnBulletDA10(CombatHero& combatHero, const engine::GameObject& parentBulletTra) {
    SpawnFollowUp(ContextOf(HeroBullet, _parentTransform, combatHero),
                  parentBulletTra.GetTransform().Position(), Rows::DA10, {}, {}, {});
}
void HeroBulletSpawner::SpawnBulletDB3(CombatHero& combatHero, const engine::GameObject& parentBulletTra,
                                       float damgeMultipleSkill, float bulletDuration) {
    // The duration becomes the scale here: a bulletDuration of 0.5 gives scale 1, and 0.75 gives
    // 1.5. The empty last value keeps the row's life of 0.3.
    SpawnFollowUp(ContextOf(HeroBullet, _parentTransform, combatHero),
                  parentBulletTra.GetTransform().Position(), Rows::DB3, damgeMultipleSkill,
                  2 * bulletDuration, {});
}
void HeroBulletSpawner::SpawnBulletDB10(CombatHero& combatHero, const engine::GameObject& parentBulletTra,
                                        float damageMultiple, float duration) {
    // The follow-up hits 0.2 harder than the skill's own multiple: 0.3 becomes 0.5. The duration
    // is the life here, not the scale as in SpawnBulletDB3.
    SpawnFollowUp(ContextOf(HeroBullet, _parentTransform, combatHero),
                  parentBulletTra.GetTransform().Position(), Rows::DB10, damageMultiple + 0.2f, {}, duration);
}
void HeroBulletSpawner::DestroyAndSpawnNewBulletDA6(CombatHero& combatHero, ::HeroBullet& heroBullet) {
    // The method is named for the bullet that ends, A6; the row fired in its place is DA3.
    DestroyAndSpawn(ContextOf(HeroBullet, _parentTransform, combatHero), heroBullet, Rows::DA3);
}
void HeroBulletSpawner::DestroyAndSpawnNewBulletDB6(CombatHero& combatHero, ::HeroBullet& heroBullet,
                                                    float damgeMultipleSkill, float bulletDuration) {
    // The same step as the closure in SpawnBulletB6, for a caller that has the bullet at hand; the
    // two have to keep the same numbers.
    DestroyAndSpawn(ContextOf(HeroBullet, _parentTransform, combatHero), heroBullet, Rows::DB3,
                    damgeMultipleSkill, 2 * bulletDuration);
}
void HeroBulletSpawner::DestroyAndSpawnNewBulletDA10(CombatHero& combatHero, ::HeroBullet& heroBullet) {
    DestroyAndSpawn(ContextOf(HeroBullet, _parentTransform, combatHero), heroBullet, Rows::DA10);
}
void HeroBulletSpawner::DestroyAndSpawnNewBulletDB10(CombatHero& combatHero, ::HeroBullet& heroBullet,
                                                     float damageMultiple, float duration) {
    // Has to match the closure in SpawnBulletB10, including the added 0.2.
    DestroyAndSpawn(ContextOf(HeroBullet, _parentTransform, combatHero), heroBullet, Rows::DB10,
                    damageMultiple + 0.2f, {}, duration);
}

// ---- skill bullets ----

void HeroBulletSpawner::SpawnBulletB1(CombatHero& combatHero) {
    ::HeroBullet& bullet = Spawn(Rows::B1, AtSpawner(combatHero));
    // Life-steal: a fifth of every hit's removed hit points, rounded down.
    engine::Handle<::HeroBullet> self(bullet);
    // The listener is tied to the bullet's own Life. It holds a handle, which it tests before use,
    // and not a reference to the bullet.
    bullet.OnMakeDamage
        .Subscribe(bullet.Life(),
                   [self](int removed) {
                       // The cast cuts off the fraction: 14 removed hit points restore 2, and a
                       // hit that removes fewer than 5 restores nothing.
                       if (::HeroBullet* b = self.Get())
                           b->RestoreHeroHp(static_cast<int>(static_cast<float>(removed) * 0.2f));
                   })
        .Release();
}
void HeroBulletSpawner::SpawnBulletB2(CombatHero& combatHero, float damageMultiple) {
    // Skill version of SpawnBulletA2: it aims at the skill target instead of a monster, and the
    // multiplier comes from the skill.
    BulletShot shot = FacingTarget(combatHero, PositionOf(*this), SkillTargetPosition());
    shot.multiplier = damageMultiple;
    Spawn(Rows::B2, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB3(CombatHero& combatHero) {
    Spawn(Rows::B3, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB04(CombatHero& combatHero) {
    Spawn(Rows::B04, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB5(CombatHero& combatHero) {
    Spawn(Rows::B5, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB6(CombatHero& combatHero, float damageMultiple, float bulletDuration) {
    BulletShot shot = FacingTarget(combatHero, PositionOf(*this), SkillTargetPosition());
    const FollowUpContext context = ContextOf(HeroBullet, _parentTransform, combatHero);
    // The skill's two numbers are captured by value and serve the follow-up alone; the flying
    // bullet keeps the multiplier 0 of its row. With a bulletDuration of 0.6, DB3 gets scale 1.2.
    shot.onFirstHit = [context, damageMultiple, bulletDuration](::HeroBullet& b) {
        DestroyAndSpawn(context, b, Rows::DB3, damageMultiple, 2 * bulletDuration);
    };
    shot.onEnd = shot.onFirstHit;
    Spawn(Rows::B6, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB07(CombatHero& combatHero) {
    Spawn(Rows::B07, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB7(CombatHero& combatHero, engine::Vec3 position, float damageMultiple,
                                      float bulletDuration) {
    // Scatters the bullet up to 0.75 from the given position on x and on y. Together with the
    // scale below, each bullet takes three draws from the generator: x, y, then size.
    BulletShot shot = Shot(combatHero, RandomSetPosition(position, 150));
    shot.multiplier = damageMultiple;
    shot.scale = 0.2f * static_cast<float>(Random().Next(5, 8)); // 1.0, 1.2 or 1.4
    shot.life = bulletDuration;
    Spawn(Rows::B7, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB8(CombatHero& combatHero, int spawnTimes, float damageMultiple) {
    // The bullet is spawned before the cost is taken, so a cast that kills the hero still leaves
    // its bullet on the field.
    BulletShot shot = AtSpawner(combatHero);
    shot.multiplier = damageMultiple;
    Spawn(Rows::B8, std::move(shot));
    // The hero pays spawnTimes percent of its maximum; it dies when this brings it to 0.
    combatHero.TakeDamageBySelf(-spawnTimes);
}
void HeroBulletSpawner::SpawnBulletB9(CombatHero& combatHero, float damageMultiple) {
    // Unlike SpawnBulletA9, which aims at a monster, this flies at the skill target, with the
    // skill's multiplier.
    BulletShot shot = FacingTarget(combatHero, PositionOf(*this), SkillTargetPosition());
    shot.multiplier = damageMultiple;
    Spawn(Rows::B9, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB010(CombatHero& combatHero) {
    Spawn(Rows::B010, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB10(CombatHero& combatHero, engine::Vec3 position, float damageMultiple,
                                       float duration) {
    BulletShot shot = Shot(combatHero, position);
    const FollowUpContext context = ContextOf(HeroBullet, _parentTransform, combatHero);
    // The skill's numbers are kept for DB10: a damageMultiple of 0.3 gives it multiplier 0.5, and
    // duration becomes its life.
    shot.onEnd = [context, damageMultiple, duration](::HeroBullet& b) {
        DestroyAndSpawn(context, b, Rows::DB10, damageMultiple + 0.2f, {}, duration);
    };
    Spawn(Rows::B10, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB011(CombatHero& combatHero) {
    Spawn(Rows::B011, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB11(CombatHero& combatHero, CombatMonster& combatMonster,
                                       float damageMultiple) {
    BulletShot shot = Shot(combatHero, PositionOf(combatMonster));
    shot.multiplier = damageMultiple;
    Spawn(Rows::B11, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB012(CombatHero& combatHero) {
    Spawn(Rows::B012, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB12(CombatHero& combatHero) {
    // Placed at the special skill target's CenterPos; neither the spawner's place nor the ordinary
    // skill target plays a part.
    Spawn(Rows::B12, Shot(combatHero, Game::SpecialSkillTarget().CenterPos));
}
void HeroBulletSpawner::SpawnBulletB13(CombatHero& combatHero, float damageMultiple) {
    BulletShot shot = AtSpawner(combatHero);
    shot.multiplier = damageMultiple;
    Spawn(Rows::B13, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB014(CombatHero& combatHero) {
    Spawn(Rows::B014, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB14(CombatHero& combatHero, float damageMultiple, float bulletDuration) {
    BulletShot shot = Shot(combatHero, SkillTargetPosition());
    // Both parameters take another role than their names suggest: the damage multiple sets the
    // size (0.5 gives scale 1) and the duration sets the stun. Damage multiplier and life stay
    // those of the row.
    shot.scale = 2 * damageMultiple;
    shot.stun = bulletDuration;
    Spawn(Rows::B14, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletB20(CombatHero& combatHero) {
    // The four directional bullets start from the same point and differ by their row alone.
    Spawn(Rows::B20, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB21(CombatHero& combatHero) {
    Spawn(Rows::B21, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB22(CombatHero& combatHero) {
    Spawn(Rows::B22, AtSpawner(combatHero));
}
void HeroBulletSpawner::SpawnBulletB23(CombatHero& combatHero) {
    Spawn(Rows::B23, AtSpawner(combatHero));
}

// ---- equipment passives ----

void HeroBulletSpawner::MakeClock(int eqId, CombatHero& combatHero,
                                  void (HeroBulletSpawner::*fire)(CombatHero&)) {
    const int index = PassiveIndex(eqId);
    // A clock that exists is kept with its progress and its callback, so a second Init does not
    // restart the passives.
    if (_passiveClocks[index])
        return;
    // The clock keeps handles, and the callback tests both: a tick after the hero or the spawner
    // is gone does nothing.
    engine::Handle<HeroBulletSpawner> self(*this);
    engine::Handle<CombatHero> hero(combatHero);
    // The method to fire is stored as a member pointer, so one callback serves all the passives;
    // the table adds the speed.
    _passiveClocks[index] =
        std::make_unique<::BulletSpawnerTimerTrigger>(kPassives[index].speed, [self, hero, fire] {
            if (self && hero)
                (self.Get()->*fire)(*hero.Get());
        });
}

void HeroBulletSpawner::FirePassive(int eqId, CombatHero& combatHero) {
    const PassiveRow& passive = kPassives[PassiveIndex(eqId)];
    // Near the hero means 100 / 200 = 0.5 at the most on each axis, around the hero's position at
    // this tick. No target is looked for in either case.
    const engine::Vec3 at = passive.at == PassiveAt::NearHero ? RandomSetPosition(PositionOf(combatHero), 100)
                                                              : PositionOf(*this);
    Spawn(passive.row, Shot(combatHero, at));
}

// This and its siblings pair an id with its firing method. The id has to be the same here and in
// the matching SpawnBulletC method, as the first picks the clock and the second the bullet.
void HeroBulletSpawner::TimerTriggerSpawnBulletC205(CombatHero& h) {
    MakeClock(205, h, &HeroBulletSpawner::SpawnBulletC205);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC305(CombatHero& h) {
    MakeClock(305, h, &HeroBulletSpawner::SpawnBulletC305);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC401(CombatHero& h) {
    MakeClock(401, h, &HeroBulletSpawner::SpawnBulletC401);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC501(CombatHero& h) {
    MakeClock(501, h, &HeroBulletSpawner::SpawnBulletC501);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC402(CombatHero& h) {
    MakeClock(402, h, &HeroBulletSpawner::SpawnBulletC402);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC502(CombatHero& h) {
    MakeClock(502, h, &HeroBulletSpawner::SpawnBulletC502);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC403(CombatHero& h) {
    MakeClock(403, h, &HeroBulletSpawner::SpawnBulletC403);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC503(CombatHero& h) {
    MakeClock(503, h, &HeroBulletSpawner::SpawnBulletC503);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC404(CombatHero& h) {
    MakeClock(404, h, &HeroBulletSpawner::SpawnBulletC404);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC504(CombatHero& h) {
    MakeClock(504, h, &HeroBulletSpawner::SpawnBulletC504);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC505(CombatHero& h) {
    // SpawnBulletC505 is overloaded; the cast names the form that takes just the hero and fires
    // both bullets in one tick.
    MakeClock(505, h,
              static_cast<void (HeroBulletSpawner::*)(CombatHero&)>(&HeroBulletSpawner::SpawnBulletC505));
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC506(CombatHero& h) {
    MakeClock(506, h, &HeroBulletSpawner::SpawnBulletC506);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC509(CombatHero& h) {
    MakeClock(509, h, &HeroBulletSpawner::SpawnBulletC509);
}
void HeroBulletSpawner::TimerTriggerSpawnBulletC513(CombatHero& h) {
    MakeClock(513, h, &HeroBulletSpawner::SpawnBulletC513);
}

// The whole pattern lies in the table row; this wrapper gives MakeClock a method of the right
// signature to call.
void HeroBulletSpawner::SpawnBulletC205(CombatHero& h) {
    FirePassive(205, h);
}
void HeroBulletSpawner::SpawnBulletC305(CombatHero& h) {
    FirePassive(305, h);
}
void HeroBulletSpawner::SpawnBulletC401(CombatHero& h) {
    FirePassive(401, h);
}
void HeroBulletSpawner::SpawnBulletC501(CombatHero& h) {
    FirePassive(501, h);
}
void HeroBulletSpawner::SpawnBulletC402(CombatHero& h) {
    FirePassive(402, h);
}
void HeroBulletSpawner::SpawnBulletC502(CombatHero& h) {
    FirePassive(502, h);
}
void HeroBulletSpawner::SpawnBulletC403(CombatHero& h) {
    FirePassive(403, h);
}
void HeroBulletSpawner::SpawnBulletC503(CombatHero& h) {
    FirePassive(503, h);
}
void HeroBulletSpawner::SpawnBulletC404(CombatHero& h) {
    FirePassive(404, h);
}
void HeroBulletSpawner::SpawnBulletC504(CombatHero& h) {
    FirePassive(504, h);
}
void HeroBulletSpawner::SpawnBulletC505(CombatHero& h) {
    // One bullet turned and sent to the left, then one to the right. Two per tick, so this passive
    // does not go through FirePassive.
    SpawnBulletC505(h, -1, 0, 1);
    SpawnBulletC505(h, 1, 0, 2);
}
void HeroBulletSpawner::SpawnBulletC505(CombatHero& combatHero, int dx, int dy, int moveDirection) {
    BulletShot shot = AtSpawner(combatHero);
    // Facing runs from the origin to (dx, dy), so only the direction counts and not where the hero
    // stands.
    shot.facingFrom = {0, 0, 0};
    shot.facingTo = {static_cast<float>(dx), static_cast<float>(dy), 0};
    // The motion replaces the row's Stands and makes its speed of 2 matter. It is chosen apart
    // from dx and dy, so callers have to pass a pair that agrees, such as (-1, 0) with 1.
    switch (moveDirection) {
    case 1:
        shot.motion = Motion::Left;
        break;
    case 2:
        shot.motion = Motion::Right;
        break;
    case 3:
        shot.motion = Motion::Up;
        break;
    case 4:
        shot.motion = Motion::Down;
        break;
    default:
        // An unknown direction leaves the bullet standing where it was born.
        shot.motion = Motion::Stands;
        break;
    }
    // Goes straight to the row, since FirePassive could not pass on the facing and motion set
    // above.
    Spawn(kPassives[PassiveIndex(505)].row, std::move(shot));
}
void HeroBulletSpawner::SpawnBulletC506(CombatHero& h) {
    FirePassive(506, h);
}
void HeroBulletSpawner::SpawnBulletC509(CombatHero& h) {
    FirePassive(509, h);
}
void HeroBulletSpawner::SpawnBulletC513(CombatHero& h) {
    FirePassive(513, h);
}

int HeroBulletSpawner::PassiveIndexOf(int eqId) {
    // Gives callers outside the table its position for an id, or -1 for an id without a passive.
    return PassiveIndex(eqId);
}

::BulletSpawnerTimerTrigger* HeroBulletSpawner::PassiveClock(int eqId) const {
    const int index = PassiveIndex(eqId);
    // Null for an unknown id as well as for a clock not made yet, so callers have to test it. The
    // spawner keeps ownership.
    return index < 0 ? nullptr : _passiveClocks[index].get();
}

// ---- helpers ----

float HeroBulletSpawner::SetRotation(engine::Vec3 begin, engine::Vec3 end) {
    // Changes nothing despite its name: it returns the angle from begin to end.
    return FacingAngle(begin, end);
}

engine::Vec3 HeroBulletSpawner::RandomSetPosition(engine::Vec3 p, int n) {
    // The upper bound is left out, so n = 150 draws -150 to 149, an offset of -0.75 to 0.745. The
    // two axes are drawn apart, which covers a square and not a circle; x comes first, so a seeded
    // generator repeats the same points.
    const int a = Random().Next(-n, n);
    const int b = Random().Next(-n, n);
    return {p.x + static_cast<float>(a) / 200, p.y + static_cast<float>(b) / 200, p.z};
}

engine::Vec3 HeroBulletSpawner::RandomSetPositionX() {
    // Gives x from -2 to 1.995. Height is fixed, and z lies 0.2 below the spawner's; of the
    // spawner's position only z is used.
    const int a = Random().Next(-400, 400);
    return {static_cast<float>(a) / 200, -106.5f, PositionOf(*this).z - 0.2f};
}

void HeroBulletSpawner::DestroyBullet(::HeroBullet& heroBullet) {
    // The qualification is needed: a plain DestroyBullet would find this method again and call
    // itself without end.
    BulletRecipe::DestroyBullet(heroBullet);
}
