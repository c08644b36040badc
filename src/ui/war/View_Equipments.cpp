/*
 * Shows a hero's equipment and lets pieces be marked, then sold or composed together. The choice
 * is kept as serials in choiceEquipmentList, apart from the items, so it survives a rebuild of the
 * list. SetEqList sets the hero and draws the pieces, ChoiceEq toggles one, and the two buttons
 * act on the whole choice through the stage controller. Hero and pieces are looked up again at
 * each action, because they may have left since the list was drawn.
 */
#include "ui/war/View_Equipments.h"

#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/controllers/StageController.h"
#include "run/roster/RecipeHanlder.h"
#include "run/roster/StageHero.h"
#include "ui/UiBind.h"
#include "ui/war/Prefab_EquipmentsEq.h"
#include "ui/war/StageHeroLookup.h"

#include <algorithm>

View_Equipments::View_Equipments(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_Equipments") {
    prefabEqList = std::make_unique<AOT::BaseUis::ListViewUi<Prefab_Eq>>(view, "prefab_eq",
                                                                         "scroll_equipField", true, true);
    // Bound once, hidden, and dropped: a broken item template stops the build here.
    [[maybe_unused]] const Prefab_Eq itemCheck(&view->Get<AOT::Views::View>("prefab_eq"), false);
    text_info = UiBind::Control<engine::Text>(*view, "text_info");
    btn_sell = UiBind::Control<engine::Button>(*view, "btn_sell");
    btn_compose = UiBind::Control<engine::Button>(*view, "btn_compose");
    text_count = UiBind::Control<engine::Text>(*view, "text_count");
    text_max = UiBind::Control<engine::Text>(*view, "text_max");
    btn_sell->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        SellChoiceEquipmentList();
    });
    btn_compose->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        ComposeRecipe();
    });
}

View_Equipments::~View_Equipments() = default;

void View_Equipments::SetEqList(const StageHero& hero) {
    // A redraw for the same hero keeps the choice; another hero, or the first call, empties it,
    // since the serials belong to the previous hero's pieces.
    if (_stageHero != hero.HeroId())
        choiceEquipmentList.clear();
    _stageHero = hero.HeroId();
    prefabEqList->ClearList([](Prefab_Eq& item) { item.Destroy(); });
    for (const Equipment& piece : hero.GetEqList()) {
        Prefab_Eq& item =
            prefabEqList->Instance([](AOT::Views::View& copy) { return std::make_unique<Prefab_Eq>(&copy); });
        // A new item takes its mark from the kept choice, so pieces chosen before a rebuild show
        // as chosen again.
        item.SetPrefab(piece, Chosen(piece.Serial));
        // The listener holds the serial and a handle to the mark, not the piece or the item, as
        // both can be gone by the time of a click.
        item.OnClick(Life(),
                     [this, serial = piece.Serial, mark = item.ChoiceMark()] { ChoiceEq(serial, mark); });
    }
    UiBind::SetText(text_count, engine::FormatInt(static_cast<int>(hero.GetEqList().size())));
    UiBind::SetText(text_max, engine::FormatInt(hero.HeroBaseInfo.EqMax));
}

void View_Equipments::ChoiceEq(int serial, const engine::Handle<engine::GameObject>& mark) {
    const StageHero* hero = StageHeroLookup::Find(_stageHero);
    const Equipment* piece = hero ? hero->EqManager.Find(serial) : nullptr;
    if (!piece)
        return; // an item of a piece that has left
    // Toggles: with 4 and 9 chosen, a click on 9 leaves 4, and a second click puts 9 back at the
    // end.
    auto it = std::find(choiceEquipmentList.begin(), choiceEquipmentList.end(), serial);
    if (it != choiceEquipmentList.end()) {
        choiceEquipmentList.erase(it);
        UiBind::SetActive(mark, false);
    } else {
        choiceEquipmentList.push_back(serial);
        UiBind::SetActive(mark, true);
    }
    // The info text follows the last piece clicked, whether it was just chosen or just released.
    UiBind::SetText(text_info, piece->Info);
}

void View_Equipments::SellChoiceEquipmentList() {
    if (choiceEquipmentList.empty()) {
        Game::SendEvent(GameEvents::showTips, 34);
        return;
    }
    StageController& controller = Game::GetController<StageController>();
    // A copy is walked, so a change to the choice during a removal cannot invalidate the loop.
    const std::vector<int> chosen = choiceEquipmentList;
    for (int serial : chosen) {
        StageHero* hero = StageHeroLookup::Find(_stageHero);
        const Equipment* held = hero ? hero->EqManager.Find(serial) : nullptr;
        if (!held)
            continue;
        // Copied before the removal, because held points into the hero's equipment and the price
        // is needed afterwards.
        const Equipment piece = *held;
        controller.RmoveEq(*hero, piece);
        // Coins are paid once the piece is really gone. If the removal leaves it with the hero,
        // nothing is paid for it.
        if (!hero->EqManager.Find(serial))
            controller.IncreaseCoin(piece.Price);
    }
    choiceEquipmentList.clear();
}

void View_Equipments::ComposeRecipe() {
    if (choiceEquipmentList.empty()) {
        Game::SendEvent(GameEvents::showTips, 36);
        return;
    }
    StageHero* hero = StageHeroLookup::Find(_stageHero);
    if (!hero) {
        choiceEquipmentList.clear();
        return;
    }
    std::vector<int> ids;
    // The ids are gathered for the whole choice before anything is removed, so a failed check
    // costs the hero no piece.
    for (int serial : choiceEquipmentList) {
        const Equipment* piece = hero->EqManager.Find(serial);
        if (!piece) {
            // A chosen piece has left the hero: the choice drops it and nothing is composed.
            std::erase_if(choiceEquipmentList, [hero](int s) { return !hero->EqManager.Find(s); });
            engine::Log::Warning("View_Equipments: a chosen piece is no longer held; nothing composed");
            // Has to leave at once: the erase above has invalidated the iterators of the loop
            // around it.
            return;
        }
        ids.push_back(piece->EqId);
    }
    // Sorting makes the order of clicking irrelevant: ids 7, 3, 3 are looked up as 3, 3, 7.
    // Duplicates stay, so two equal pieces count as two.
    std::sort(ids.begin(), ids.end());
    const int result = Game::RecipeHanlder().GetEqId(ids);
    // No recipe matches: the pieces and the choice both stay, so the player can adjust the
    // selection.
    if (result == -1) {
        Game::SendEvent(GameEvents::showTips, 35);
        return;
    }
    StageController& controller = Game::GetController<StageController>();
    // The removals run over a copy, and each serial is looked up again in case an earlier removal
    // changed the equipment.
    const std::vector<int> chosen = choiceEquipmentList;
    for (int serial : chosen)
        if (const Equipment* piece = hero->EqManager.Find(serial))
            controller.RmoveEq(*hero, *piece);
    // Emptied before AddEq, so a redraw during the add finds no serials of used-up pieces.
    choiceEquipmentList.clear();
    controller.AddEq(*hero, result);
    Game::AudioManager().PlayEncourage5();
}

void View_Equipments::ClearInfo() {
    UiBind::SetText(text_info, "");
}

bool View_Equipments::Chosen(int serial) const {
    return std::find(choiceEquipmentList.begin(), choiceEquipmentList.end(), serial) !=
           choiceEquipmentList.end();
}
