#include "core/data/DesignData.h"
#include "core/data/DesignDataLoader.h"
#include "data/ShippedData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

// Switches the C and C++ locales for one test and puts both back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : _previousC(std::setlocale(LC_ALL, nullptr)) {
        try {
            std::locale::global(std::locale(name));
            _active = std::setlocale(LC_ALL, name) != nullptr;
        } catch (const std::runtime_error&) {
            _active = false;
        }
    }
    ~ScopedLocale() {
        std::locale::global(_previousCpp);
        std::setlocale(LC_ALL, _previousC.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool Active() const { return _active; }

private:
    std::locale _previousCpp;
    std::string _previousC;
    bool _active = false;
};

// A player's machine may use ',' as its decimal mark; the '.' decimals of the data must read the same.
TEST(ShippedDataUnderACommaLocale, ReadsTheSameNumbers) {
    const DesignData& reference = shipped::Design(); // read under the test's own "C" locale
    const ScopedLocale german("de_DE.UTF-8");
    if (!german.Active())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the locale did not take effect";

    const DesignData data = DesignDataLoader::Load(shipped::DataRoot() / "design");
    ASSERT_EQ(data.dataTable.MonsterDatas.size(), reference.dataTable.MonsterDatas.size());
    int decimals = 0;
    for (const auto& [id, expected] : reference.dataTable.MonsterDatas) {
        const MonsterData& m = data.dataTable.MonsterDatas.at(id);
        const std::string row = "monsters.json MonsterId " + std::to_string(id);
        EXPECT_EQ(m.AttackSpeed, expected.AttackSpeed) << row << ", AttackSpeed";
        EXPECT_EQ(m.RadarRadius, expected.RadarRadius) << row << ", RadarRadius";
        EXPECT_EQ(m.MoveSpeed, expected.MoveSpeed) << row << ", MoveSpeed";
        EXPECT_EQ(m.HealthMax, expected.HealthMax) << row << ", HealthMax";
        EXPECT_EQ(m.Name, expected.Name) << row << ", Name";
        decimals += m.MoveSpeed != static_cast<float>(static_cast<int>(m.MoveSpeed));
    }
    EXPECT_GT(decimals, 0) << "no monster has a fractional MoveSpeed, so the check proves nothing";

    const Config& c = data.config;
    const Config& r = reference.config;
    EXPECT_EQ(c.HeroStarStats, r.HeroStarStats) << "Config.json HeroStarStats";
    EXPECT_EQ(c.HeroGradeStats, r.HeroGradeStats) << "Config.json HeroGradeStats";
    EXPECT_EQ(c.HeroTecEffectValue, r.HeroTecEffectValue) << "Config.json HeroTecEffectValue";
    EXPECT_EQ(c.MachineTecEffectValue, r.MachineTecEffectValue) << "Config.json MachineTecEffectValue";
    ASSERT_EQ(data.configSO.StageDataSo.Datas.size(), reference.configSO.StageDataSo.Datas.size());
    for (std::size_t i = 0; i < data.configSO.StageDataSo.Datas.size(); ++i)
        EXPECT_EQ(data.configSO.StageDataSo.Datas[i].NormalEnemyDataSO.enemyData.Interval,
                  reference.configSO.StageDataSo.Datas[i].NormalEnemyDataSO.enemyData.Interval)
            << "StageDataSo.json Datas[" << i << "].NormalEnemyDataSO.Interval";
}

} // namespace
