#include "profile/world/GameProfileServices.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"

void GameProfileServices::Send(std::string_view eventName, const std::string& payload) {
    // A single text element travels unchanged, so the payload arrives as it was made.
    Game::SendEvent(eventName, payload);
}

const Config& GameProfileServices::Config() const {
    return Game::Config();
}

const ConfigSO& GameProfileServices::ConfigSO() const {
    return Game::ConfigSO();
}

MerchantGoodsPool& GameProfileServices::MerchantGoodsPool() {
    return Game::MerchantGoodsPool();
}

void GameProfileServices::PlayEncourage2() {
    Game::AudioManager().PlayEncourage2();
}

void GameProfileServices::PlayEncourage5() {
    Game::AudioManager().PlayEncourage5();
}
