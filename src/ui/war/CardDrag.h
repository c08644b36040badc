#pragma once

#include "engine/base/Handle.h"

class DragableUI;
namespace AOT::Views {
class IView;
}
namespace engine {
class ScrollView;
struct PointerData;
} // namespace engine

// What the prepare bar's two card kinds share of a drag: the one-time classification of the pull and the
// hand-over of other pulls to the card list's scroll view.
namespace CardDrag {

// A hero card is placed by pulling up, a machine card by pulling right (screen units, y upward).
enum class Axis { Up, Right };
enum class Pull { Undecided, Along, Other };

// From the press point: more than 50 along the card's axis is Along; otherwise 50 or more either way is
// Other (so exactly 50 along the axis is Other, and a pull that starts sideways never becomes Along).
Pull Classify(const engine::PointerData& data, Axis axis);

// The first forwarded step (isBeginDrag false) is the scroll view's drag begin, later ones its steps.
void Forward(engine::ScrollView* scroll, const engine::PointerData& data, bool& isBeginDrag);

// The card object's own DragableUI (the lookup error of a missing control otherwise).
engine::Handle<DragableUI> RelayOf(AOT::Views::IView& card);

} // namespace CardDrag
