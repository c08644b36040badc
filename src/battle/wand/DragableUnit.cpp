#include "battle/wand/DragableUnit.h"

void DragableUnit::SetIntoCell(int x, int y, int z) {
    StayCell = engine::CellCoord{x, y, z};
}

void DragableUnit::SkillSetIntoTargetCell() {}
