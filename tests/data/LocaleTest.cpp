/*
 * Loads the design data while the C locale uses a comma as its decimal mark and compares the
 * result with data read under the normal locale. The order matters: the reference has to be loaded
 * before the locale changes, or both sides could be misread in the same way. A look at the raw
 * monster rows confirms that their numbers are stored as text.
 */
#include "core/CommaLocale.h"
#include "core/data/DesignData.h"
#include "core/data/DesignDataLoader.h"
#include "data/ShippedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

namespace {

// A player's machine may use ',' as its decimal mark; the '.' decimals of the data must read the same.
TEST(ShippedDataUnderACommaLocale, ReadsTheSameNumbers) {
    const DesignData& reference = shipped::Design(); // read under the test's own "C" locale
    // Stays in scope to the end of the test, so the load below runs under the comma locale.
    const testing_core::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no comma-decimal locale (de_DE.UTF-8) is installed";
    // Asks the C library itself, so the test cannot pass with '.' still in force.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the locale did not take effect";

    const DesignData data = DesignDataLoader::Load(shipped::DataRoot() / "design");
    const auto rows = shipped::ReadJson("design/monsters.json");
    ASSERT_EQ(rows.size(), data.dataTable.MonsterDatas.size())
        << "monsters.json: every row must become a monster";
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].size() >= 29 && std::all_of(rows[i].begin(), rows[i].end(),
                                                        [](const auto& cell) { return cell.is_string(); }))
            << "monsters.json row " << i << ": must be at least 29 strings";
    // Equal sizes, together with the at() lookups below, which throw on an unknown id, show that
    // both tables hold the same ids.
    ASSERT_EQ(data.dataTable.MonsterDatas.size(), reference.dataTable.MonsterDatas.size());
    int decimals = 0;
    for (const auto& [id, expected] : reference.dataTable.MonsterDatas) {
        const MonsterData& m = data.dataTable.MonsterDatas.at(id);
        const std::string row = "monsters.json MonsterId " + std::to_string(id);
        // Exact comparison of decimals is right here: both sides come from the same text and must
        // give the same value.
        EXPECT_EQ(m.AttackSpeed, expected.AttackSpeed) << row << ", AttackSpeed";
        EXPECT_EQ(m.RadarRadius, expected.RadarRadius) << row << ", RadarRadius";
        EXPECT_EQ(m.MoveSpeed, expected.MoveSpeed) << row << ", MoveSpeed";
        EXPECT_EQ(m.HealthMax, expected.HealthMax) << row << ", HealthMax";
        EXPECT_EQ(m.Name, expected.Name) << row << ", Name";
        // The cast to int drops the fraction: 1.5 becomes 1 and is counted, 2.0 stays equal and is
        // not. Whole numbers would read the same under either decimal mark.
        decimals += m.MoveSpeed != static_cast<float>(static_cast<int>(m.MoveSpeed));
    }
    EXPECT_GT(decimals, 0) << "no monster has a fractional MoveSpeed, so the check proves nothing";

    const Config& c = data.config;
    const Config& r = reference.config;
    EXPECT_EQ(c.HeroStarStats, r.HeroStarStats) << "Config.json HeroStarStats";
    EXPECT_EQ(c.HeroGradeStats, r.HeroGradeStats) << "Config.json HeroGradeStats";
    EXPECT_EQ(c.HeroTecEffectValue, r.HeroTecEffectValue) << "Config.json HeroTecEffectValue";
    EXPECT_EQ(c.MachineTecEffectValue, r.MachineTecEffectValue) << "Config.json MachineTecEffectValue";
    // The loop indexes both lists with one counter, so their sizes have to match first.
    ASSERT_EQ(data.configSO.StageDataSo.Datas.size(), reference.configSO.StageDataSo.Datas.size());
    for (std::size_t i = 0; i < data.configSO.StageDataSo.Datas.size(); ++i)
        EXPECT_EQ(data.configSO.StageDataSo.Datas[i].NormalEnemyDataSO.enemyData.Interval,
                  reference.configSO.StageDataSo.Datas[i].NormalEnemyDataSO.enemyData.Interval)
            << "StageDataSo.json Datas[" << i << "].NormalEnemyDataSO.Interval";
}

} // namespace
