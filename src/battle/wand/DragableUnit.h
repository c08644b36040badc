#pragma once

#include "engine/base/Component.h"
#include "engine/grid/Grid.h"

// The part of every hero and machine that knows the grid cell in which the unit stands.
class DragableUnit final : public engine::Component {
public:
    // Position := the cell's world position + 0.175 in x and y, own z kept; the cell is marked occupied;
    // StayCell := the cell.
    void SetIntoCell(int x, int y, int z);
    void SetIntoCell(engine::CellCoord cell) { SetIntoCell(cell.x, cell.y, cell.z); }
    // The FeiJiang jump: into the cell under the skill target when it is placeable (the old cell freed, the
    // placement sound), else tip 20 and the unit stays.
    void SkillSetIntoTargetCell();

    engine::CellCoord StayCell{};

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "DragableUnit"; }
};
