#pragma once

#include "engine/base/Component.h"

#include <utility>
#include <vector>

struct ConfigSO;

// The recipe book, a scene component built once at start-up: result equipment id -> material ids sorted.
class RecipeHanlder final : public engine::Component {
public:
    // Rebuilt from the recipe table in order; a result id given twice throws std::invalid_argument
    // (the book is then left empty).
    void Init(const ::ConfigSO& configSO);
    void Init();
    // The result of the first recipe whose sorted materials equal the given list (sorted ascending by the
    // caller); -1 when none.
    int GetEqId(const std::vector<int>& materials) const;

    const std::vector<std::pair<int, std::vector<int>>>& recipeDatabase() const { return _recipeDatabase; }
    std::string TypeName() const override { return "RecipeHanlder"; }

private:
    std::vector<std::pair<int, std::vector<int>>> _recipeDatabase; // in the order of addition
};
