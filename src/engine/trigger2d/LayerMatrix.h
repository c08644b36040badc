#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace engine {

// Physics layers are an object's GameObject::Layer(): 0 .. Count-1 (the game names its own in the battle
// code). An object on any other layer takes part in nothing.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Count = 32;

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// A bit per layer, for the field queries; layers out of range are left out.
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

    // Throws std::out_of_range for a layer outside 0 .. Layers::Count-1.
    void Set(int a, int b, bool reports);
    // False for a layer out of range.
    bool Reports(int a, int b) const {
        return a >= 0 && a < Layers::Count && b >= 0 && b < Layers::Count && ((_rows[a] >> b) & 1u) != 0;
    }
    // The layers that `layer` reports with, a bit each; 0 for a layer out of range.
    std::uint32_t Row(int layer) const {
        return layer >= 0 && layer < Layers::Count ? _rows[static_cast<std::size_t>(layer)] : 0;
    }

    friend bool operator==(const LayerMatrix&, const LayerMatrix&) = default;

private:
    std::array<std::uint32_t, Layers::Count> _rows{};
};

} // namespace engine
