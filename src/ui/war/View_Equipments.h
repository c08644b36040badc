#pragma once

#include "core/views/ListViewUi.h"
#include "engine/base/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class StageHero;

// The hero card window's equipment: one item per piece the hero holds, a choice of pieces to sell or to
// compose by recipe. The choice holds the pieces' serials and follows the pieces held: a list set for another
// hero starts with none chosen, a rebuilt item keeps its mark while its piece is chosen, a sale pays only for
// a piece the hero gave up, and a composition runs only while every chosen piece is still held.
class View_Equipments final : public AOT::BaseUis::UiBase {
public:
    class Prefab_Eq;

    View_Equipments(AOT::Views::IView* view, bool display);
    ~View_Equipments() override;

    // Keeps the hero's id and rebuilds the items from its pieces; the counts.
    void SetEqList(const StageHero& hero);
    // Chooses or unchooses the held piece with that serial, its item's mark following; its description shown.
    void ChoiceEq(int serial, const engine::Handle<engine::GameObject>& mark);
    // Nothing chosen: tip 34. Else each chosen piece leaves the hero and its price is paid in run coins.
    void SellChoiceEquipmentList();
    // Nothing chosen: tip 36; no recipe for the chosen ids sorted: tip 35, nothing changes. Else the pieces
    // leave the hero, the result joins it, and the cheer plays.
    void ComposeRecipe();

    void ClearInfo();
    void ClearChoice() { choiceEquipmentList.clear(); }
    const std::vector<int>& ChoiceEquipmentList() const { return choiceEquipmentList; }

private:
    bool Chosen(int serial) const;

    std::optional<int> _stageHero;
    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_Eq>> prefabEqList;
    std::vector<int> choiceEquipmentList; // serials, in the order chosen
    engine::Handle<engine::Text> text_info;
    engine::Handle<engine::Button> btn_sell;
    engine::Handle<engine::Button> btn_compose;
    engine::Handle<engine::Text> text_count;
    engine::Handle<engine::Text> text_max;
};
