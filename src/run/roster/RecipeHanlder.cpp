/*
 * Turns the recipe table into a list of results with sorted materials, then answers lookups by
 * comparing whole lists. Sorting makes the table's material order irrelevant, but a caller must
 * sort its own list too.
 */
#include "run/roster/RecipeHanlder.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"

#include <algorithm>
#include <stdexcept>

void RecipeHanlder::Init() {
    Init(Game::ConfigSO());
}

void RecipeHanlder::Init(const ::ConfigSO& configSO) {
    std::vector<std::pair<int, std::vector<int>>> book;
    for (const RecipeData& row : configSO.RecipeDataSO.datas) {
        const bool repeated = std::any_of(
            book.begin(), book.end(), [&](const auto& entry) { return entry.first == row.RecipeResultId; });
        if (repeated) {
            // The new book is still local here, so the old one has to be emptied explicitly or its
            // recipes would survive the failure.
            _recipeDatabase.clear();
            throw std::invalid_argument("RecipeHanlder.Init: RecipeData gives the result " +
                                        engine::FormatInt(row.RecipeResultId) + " twice");
        }
        std::vector<int> materials = row.RecipeMaterials;
        // A row of 7, 3, 3 is stored as 3, 3, 7. Repeats are kept, so a lookup with 3, 7 does not
        // match it.
        std::sort(materials.begin(), materials.end());
        book.emplace_back(row.RecipeResultId, std::move(materials));
    }
    _recipeDatabase = std::move(book);
}

int RecipeHanlder::GetEqId(const std::vector<int>& materials) const {
    for (const auto& [result, recipe] : _recipeDatabase)
        if (recipe == materials)
            return result;
    return -1;
}
