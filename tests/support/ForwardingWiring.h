/*
 * Wraps an IGameWiring so that single calls can be replaced while the rest reach the owned inner
 * object unchanged, results included. A derived override decides whether the inner method still
 * runs: DragCatchingWiring keeps the drag's completion and does not pass it on. Calls the inner
 * wiring makes on itself do not come back through the wrapper.
 */
#pragma once

#include "core/game/IGameWiring.h"
#include "engine/routine/Task.h"

#include <memory>

// Forwards every call to an inner wiring; a test derives from it and overrides the calls it replaces.
class ForwardingWiring : public IGameWiring {
public:
    // Takes ownership; inner must not be null, since the methods use it unchecked.
    explicit ForwardingWiring(std::unique_ptr<IGameWiring> inner) : _inner(std::move(inner)) {}

    void FillMerchantGoodsPool(Game& game) override { _inner->FillMerchantGoodsPool(game); }
    void InitField(Game& game) override { _inner->InitField(game); }
    void InitPages(Game& game) override { _inner->InitPages(game); }
    void MakeWorld(Game& game) override { _inner->MakeWorld(game); }
    void RegControllers(AOT::Core::ControllerServiceContainer& c) override { _inner->RegControllers(c); }
    void StartSaves(Game& game, std::function<void()> onLoaded) override {
        _inner->StartSaves(game, std::move(onLoaded));
    }
    void InitVideoAd(Game& game) override { _inner->InitVideoAd(game); }
    void SetWandControlToDrag(DragableUnit& u, std::function<void()> f) override {
        _inner->SetWandControlToDrag(u, std::move(f));
    }
    Coin* GetWandControlToPickUpCoin() override { return _inner->GetWandControlToPickUpCoin(); }
    Item* GetWandControlToPickUpItem() override { return _inner->GetWandControlToPickUpItem(); }
    Tomb* GetWandControlToPickUpTomb() override { return _inner->GetWandControlToPickUpTomb(); }
    std::pair<std::string, std::string> GetUser() override { return _inner->GetUser(); }
    engine::Task<void> Logout() override { return _inner->Logout(); }

protected:
    // Protected so that a derived override can still call the inner wiring.
    std::unique_ptr<IGameWiring> _inner;
};
