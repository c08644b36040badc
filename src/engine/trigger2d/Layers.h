#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace engine {

// The game's physics layers (an object's GameObject::Layer()). Layer 0 is the engine's default.
namespace Layers {
inline constexpr int Default = 0;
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
// Layers are 0 .. Count-1; an object on any other layer takes part in nothing.
inline constexpr int Count = 32;

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// A bit per layer, for the point query; layers out of range are left out.
constexpr std::uint32_t Mask(std::initializer_list<int> layers) {
    std::uint32_t mask = 0;
    for (int layer : layers)
        if (layer >= 0 && layer < Count)
            mask |= 1u << layer;
    return mask;
}
} // namespace Layers

// A symmetric table of which layer pairs report contacts.
class LayerMatrix {
public:
    // Every pair reports.
    static LayerMatrix All();
    // No pair reports.
    static LayerMatrix None();
    // The game's table: radars and bullets see unit bodies (and the wall), monster bodies see the map area;
    // nothing else reports (no radar-radar, no bullet-bullet pairs).
    static LayerMatrix Game();

    // Throws std::out_of_range for a layer outside 0 .. Layers::Count-1.
    void Set(int a, int b, bool reports);
    // False for a layer out of range.
    bool Reports(int a, int b) const {
        return a >= 0 && a < Layers::Count && b >= 0 && b < Layers::Count && ((_rows[a] >> b) & 1u) != 0;
    }

    friend bool operator==(const LayerMatrix&, const LayerMatrix&) = default;

private:
    std::array<std::uint32_t, Layers::Count> _rows{};
};

} // namespace engine
