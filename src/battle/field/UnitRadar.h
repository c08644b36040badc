#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace engine {
class CircleCollider;
class GameObject;
} // namespace engine

// What a machine's and a monster's radar share: the range circle and its picture, both bound by the unit's
// template, and the reading of a target list whose entries may have outlived their unit.
class UnitRadar : public engine::Component {
public:
    engine::Handle<engine::CircleCollider> _circleCollider2D; // bound by the template
    engine::Handle<engine::GameObject> RadarSprite;

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    // Circle radius := radius; the picture's local x and y scale := pictureScale (its z kept).
    void SetCircle(float radius, float pictureScale);
    // A fresh radar of the derived kind bound to the same parts (a list is never copied).
    template <class T> std::unique_ptr<engine::Component> CloneRadar() const {
        auto copy = std::make_unique<T>();
        copy->_circleCollider2D = _circleCollider2D;
        copy->RadarSprite = RadarSprite;
        return copy;
    }

    // The earliest entry whose unit is still there, or null (entries answer Get() and Alive()).
    template <class List> static auto EarliestLive(const List& list) -> decltype(list.front().Get()) {
        for (const auto& entry : list)
            if (auto* unit = entry.Get())
                return unit;
        return nullptr;
    }
    template <class List> static std::size_t CountLive(const List& list) {
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const auto& entry) { return entry.Alive(); }));
    }
};
