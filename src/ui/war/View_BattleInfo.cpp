/*
 * Keeps eight counters in step with the run by listening to six events. The constructor binds the
 * texts and registers one handler per event through OnRunEvent, which fetches the run and hands it
 * to a small function that writes the texts. Event arguments are ignored, since the values are
 * read from the run's managers. Registering writes nothing, so a text keeps its earlier content
 * until its event is first sent.
 */
#include "ui/war/View_BattleInfo.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"
#include "ui/UiBind.h"

#include <functional>
#include <string>

namespace {

// Each handler reads the current run; an event without one is reported and shows nothing.
void OnRunEvent(std::string_view event, engine::Lifetime life, std::function<void(Stage&)> show) {
    // The name is copied into a std::string because the handler outlives this call, while the
    // string_view might not. The event's own arguments go unused.
    Game::RegEvent(event, life,
                   [event = std::string(event), show = std::move(show)](const AOT::Utls::ObjectBag&) {
                       // Tested when the event arrives, not at registration, so the view can be
                       // built before a run exists.
                       if (!Game::World().HasStage()) {
                           engine::Log::Error("View_BattleInfo: " + event + " without a run");
                           return;
                       }
                       show(Game::World().Stage());
                   });
}

} // namespace

View_BattleInfo::View_BattleInfo(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_BattleInfo") {
    text_coinCount = UiBind::Control<engine::Text>(*view, "text_coinCount");
    text_coinLimit = UiBind::Control<engine::Text>(*view, "text_coinLimit");
    text_expCount = UiBind::Control<engine::Text>(*view, "text_expCount");
    text_expLimit = UiBind::Control<engine::Text>(*view, "text_expLimit");
    text_heroCount = UiBind::Control<engine::Text>(*view, "text_heroCount");
    text_heroLimit = UiBind::Control<engine::Text>(*view, "text_heroLimit");
    text_machineCount = UiBind::Control<engine::Text>(*view, "text_machineCount");
    text_machineLimit = UiBind::Control<engine::Text>(*view, "text_machineLimit");
    // The handlers capture this and write to the view's texts, so they must end with whichever of
    // the two lives ends first.
    const engine::Lifetime life = view->GetView().Life().And(Life());
    // Coins and their limit share an event, so both texts are rewritten even if one value changed:
    // going from 12/50 to 15/50 writes 15 and 50.
    OnRunEvent(GameEvents::Stage_StageCoin_UpDate, life, [this](Stage& stage) {
        UiBind::SetText(text_coinCount, engine::FormatInt(stage.StageCoinManager.CoinCount));
        UiBind::SetText(text_coinLimit, engine::FormatInt(stage.StageCoinManager.CoinLimit));
    });
    OnRunEvent(GameEvents::Stage_StageExp_UpDate, life, [this](Stage& stage) {
        UiBind::SetText(text_expCount, engine::FormatInt(stage.StageExpManager.Exp));
        UiBind::SetText(text_expLimit, engine::FormatInt(stage.StageExpManager.ExpLimit));
    });
    // Hero count and hero limit have an event each, unlike coins and experience, so one can be
    // refreshed without the other. The machine pair below works the same way.
    OnRunEvent(GameEvents::Stage_TecHeroManager_HeroCount_Update, life, [this](Stage& stage) {
        UiBind::SetText(text_heroCount, engine::FormatInt(stage.Tec0EffectManager.HeroCount));
    });
    OnRunEvent(GameEvents::Stage_TecHeroManager_HeroLimit_Update, life, [this](Stage& stage) {
        UiBind::SetText(text_heroLimit, engine::FormatInt(stage.Tec0EffectManager.HeroLimit));
    });
    OnRunEvent(GameEvents::Stage_TecMachineManager_MachineCount_Update, life, [this](Stage& stage) {
        UiBind::SetText(text_machineCount, engine::FormatInt(stage.Tec1EffectManager.MachineCount));
    });
    OnRunEvent(GameEvents::Stage_TecMachineManager_MachineLimit_Update, life, [this](Stage& stage) {
        UiBind::SetText(text_machineLimit, engine::FormatInt(stage.Tec1EffectManager.MachineLimit));
    });
}
