/*
 * Draws the coin worth of items and tombs, and gives a death text its line and its countdown,
 * whose end is announced through OnTimeOver.
 */
#include "battle/pickups/Pickups.h"

#include "battle/field/FieldRandom.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "core/timers/Timer.h"
#include "engine/base/ReferenceMap.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

#include <stdexcept>
#include <vector>

namespace {

int DrawCoins(int min, int max) {
    return NewFieldDraw(min, max);
}

} // namespace

// Each call draws again, so a caller needing the same amount twice must keep the first result.
int Item::GetCoin() const {
    return DrawCoins(3, 5);
}

int Tomb::GetCoin() const {
    return DrawCoins(10, 20);
}

void Tomb::RemapReferences(const engine::ReferenceMap& map) {
    Words = map.Remap(Words);
}

void DeathWords::Init() {
    const std::vector<std::string>& lines = Game::Config().MonsterWords;
    // With no lines the Text is left unchanged, yet the countdown below still starts.
    if (engine::Text* text = Words.Get(); text && !lines.empty()) {
        const auto random = NewFieldRandom();
        text->SetText(lines[static_cast<std::size_t>(random->Next(static_cast<int>(lines.size())))]);
    }
    Game::Timer().AddDeathWordsTimers(*this, duration);
}

void DeathWords::InvokeFinishDuration() {
    OnTimeOver.Raise(*this);
}

void DeathWords::RemapReferences(const engine::ReferenceMap& map) {
    Words = map.Remap(Words);
}
