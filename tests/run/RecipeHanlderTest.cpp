/*
 * Checks how a list of chosen materials is turned into a result id. Init fills the book from the
 * configuration and GetEqId compares whole material lists, returning -1 when none is equal. An
 * Init that throws also discards the recipes of an earlier one.
 */
#include "run/roster/RecipeHanlder.h"

#include "core/data/ConfigSO.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class RecipeHanlderTest : public ::testing::Test {
protected:
    engine::Engine engine;
    RecipeHanlder& book = engine.ActiveScene().Create("RecipeHanlder").AddComponent<RecipeHanlder>();
    ConfigSO configSO;
};

TEST_F(RecipeHanlderTest, MatchesTheSortedMaterialsOfTheFirstRecipe) {
    configSO.RecipeDataSO.datas = {{601, {503, 501, 502}}, {602, {501, 501}}, {603, {502, 501, 503}}};
    book.Init(configSO);
    struct Case {
        std::vector<int> chosen; // sorted, as the equipment window passes them
        int result;
    };
    // Recipe 601 is configured as 503, 501, 502, so the book's side has to be sorted to match. 603
    // has the same materials and loses to 601, which stands first. Repeats count: a single 501
    // doesn't make 602.
    const Case cases[] = {{{501, 502, 503}, 601}, {{501, 501}, 602}, {{501}, -1}, {{501, 502}, -1}, {{}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(book.GetEqId(c.chosen), c.result);
}

TEST_F(RecipeHanlderTest, ARepeatedResultIsRefusedAndLeavesAnEmptyBook) {
    configSO.RecipeDataSO.datas = {{601, {501, 502}}};
    book.Init(configSO);
    configSO.RecipeDataSO.datas = {{601, {501, 502}}, {601, {503, 504}}};
    EXPECT_THROW(book.Init(configSO), std::invalid_argument);
    EXPECT_TRUE(book.recipeDatabase().empty());
    EXPECT_EQ(book.GetEqId({501, 502}), -1);
}

} // namespace
