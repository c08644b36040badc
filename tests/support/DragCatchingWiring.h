#pragma once

#include "battle/wand/DragableUnit.h"
#include "engine/base/Handle.h"
#include "support/ForwardingWiring.h"

#include <functional>
#include <memory>

// The real wiring, but a drag's hand-over to the wand is kept for the test to run: the dragged unit and the
// completion the wand would call when the finger is lifted.
class DragCatchingWiring final : public ForwardingWiring {
public:
    DragCatchingWiring(std::unique_ptr<IGameWiring> inner, std::function<void()>* drop,
                       engine::Handle<DragableUnit>* dragged)
        : ForwardingWiring(std::move(inner)), _drop(drop), _dragged(dragged) {}

    void SetWandControlToDrag(DragableUnit& unit, std::function<void()> onComplete) override {
        *_dragged = &unit;
        *_drop = std::move(onComplete);
    }

private:
    std::function<void()>* _drop;
    engine::Handle<DragableUnit>* _dragged;
};
