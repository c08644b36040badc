#pragma once

#include "engine/trigger2d/LayerMatrix.h"

// The game's physics layers (an object's layer in the templates) and which of them report contacts.
// Layer 0 is the engine's default.
namespace GameLayers {
inline constexpr int HeroBody = 1;
inline constexpr int MachineBody = 2;
inline constexpr int MonsterBody = 3;
inline constexpr int HeroRadar = 4;
inline constexpr int MachineRadar = 5;
inline constexpr int MonsterRadar = 6;
inline constexpr int HeroBullet = 7;
inline constexpr int MonsterBullet = 8;
inline constexpr int Wall = 9;
inline constexpr int MapArea = 10;
inline constexpr int Pickup = 11;

// Radars and bullets see unit bodies (and the wall), monster bodies see the map area; nothing else reports
// (no radar-radar, no bullet-bullet pairs).
engine::LayerMatrix Matrix();
} // namespace GameLayers
