#pragma once

// The kind of a hit: each kind is reduced by its own defence. Bullets copy the type of their unit.
enum class DamageType : int {
    Physical = 0,
    Magic = 1,
};
