#pragma once

#include "engine/ui/DragRelay.h"

#include <functional>

// Relays the drag gestures of one element to its three callbacks; an unset callback does nothing.
class DragableUI final : public engine::DragRelay {
public:
    DragableUI() = default;
    // A copy has no callbacks: its owner sets its own.
    DragableUI(const DragableUI& other) : engine::DragRelay(other) {}

    std::function<void(const engine::PointerData&)> OnDragAction;
    std::function<void(const engine::PointerData&)> OnBeginDragAction;
    std::function<void(const engine::PointerData&)> OnEndDragAction;

    void OnBeginDrag(const engine::PointerData& data) override;
    void OnDrag(const engine::PointerData& data) override;
    void OnEndDrag(const engine::PointerData& data) override;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "DragableUI"; }
};
