/*
 * Builds a small set of design data for the profile tests and records what the profile reports
 * back. The constructor fills config and configSO and then derives the merchant catalogue from
 * them, so a test that edits configSO afterwards has to call RebuildCatalogue to bring the pool in
 * line. Events land in one list, sent, in order of arrival; Names, Tips and Count read that list
 * and leave it unchanged.
 */
#include "profile/ProfileTestServices.h"

#include "core/messaging/ObjectBag.h"
#include "support/Dates.h"

namespace {

// initStar becomes the star of a new player's card, so heroes 101 and 201 start at 1 while 102 and
// 301 start at 0.
HeroData Hero(int heroId, int groupId, int quality, int initStar, int chestPro) {
    HeroData row;
    row.HeroId = heroId;
    row.GroupId = groupId;
    row.Quality = quality;
    row.InitStar = initStar;
    row.ChestPro = chestPro;
    row.Name = "hero" + std::to_string(heroId);
    row.StagePrice = 10;
    row.ReviveRound = 2;
    row.EqMax = 3;
    row.SkillCooldown = 10.0f;
    row.ConsumeEnergy = 4;
    row.InitDamage = 20;
    row.InitHealthMax = 100;
    return row;
}

TecData Tec(int tecId, int groupId, int initLevel, int chestPro) {
    TecData row;
    row.TecId = tecId;
    row.GroupId = groupId;
    row.InitLevel = initLevel;
    row.ChestPro = chestPro;
    row.Title = "tec" + std::to_string(tecId);
    return row;
}

GoodsData GoodsRow(int goodsId, GoodsClass goodsClass, int id, int num, int weight, CurrencyType currency,
                   int cost) {
    GoodsData row;
    row.goodsId = goodsId;
    row.goodsClass = goodsClass;
    row.id = id;
    row.num = num;
    row.weight = weight;
    row.name = "goods" + std::to_string(goodsId);
    row.currencyType = currency;
    row.cost = cost;
    return row;
}

} // namespace

engine::LocalDateTime Date(int year, int month, int day, int hour, int minute) {
    return engine::testing_support::At(year, month, day, hour, minute);
}

// The goods pool draws from its own random source, so its draws do not shift the sequence that
// RandomSource hands out.
ProfileTestServices::ProfileTestServices(std::unique_ptr<engine::IRandom> random,
                                         std::unique_ptr<engine::IRandom> poolRandom)
    : clock(Date(2026, 12, 31)), randomSource(std::move(random)), pool(std::move(poolRandom)) {
    config.StoryTimesReset = 5;
    config.StoryTimesByAdReset = 3;
    config.ChestYuanBaoMin = 100;
    config.ChestYuanBaoMax = 200;
    config.ChestYuQueMin = 10;
    config.ChestYuQueMax = 20;
    config.ChestChestPro = 0;
    config.MerchantDiscountPro = 100;
    // Gives 51 prices, from 10 at index 0 to 510 at index 50; the tests expect 10 while the
    // refresh count is 0.
    for (int i = 0; i <= 50; ++i)
        config.MerchantResetPrice.push_back(10 + 10 * i);
    config.poolsWeight = {1, 1, 1, 1, 1};
    config.HeroCardStarLimit = 5;
    config.TecCardLevelLimit = 10;

    configSO.HeroDataSO.datas = {Hero(101, 0, 1, 1, 50), Hero(102, 0, 3, 0, 50), Hero(201, 1, 2, 1, 50),
                                 Hero(301, 2, 5, 0, 50)};
    configSO.TecDataSO.datas = {Tec(11, 0, 1, 50), Tec(12, 1, 0, 50)};
    configSO.HeroCardUpStarDataSO.datas = {{0, 1, 100}, {1, 2, 200}, {2, 6, 300}, {3, 8, 400}, {4, 10, 500}};
    configSO.TecCardUpStarDataSO.datas = {{0, 1, 100}, {1, 2, 200}};
    configSO.GoodsDataSo.datas = {GoodsRow(1, GoodsClass::Yuanbao, 0, 500, 1, CurrencyType::Yuque, 20),
                                  GoodsRow(2, GoodsClass::Yuque, 0, 50, 1, CurrencyType::Yuanbao, 300),
                                  GoodsRow(3, GoodsClass::Ling, 2, 1, 1, CurrencyType::Yuanbao, 100)};
    StoryStageDataSO first;
    first.StoryStageId = 1;
    StoryStageDataSO second;
    second.StoryStageId = 2;
    configSO.StoryStageManager.storyStageDataSOs = {first, second};
    // Has to come last, because it reads the rows set above.
    RebuildCatalogue();
}

void ProfileTestServices::RebuildCatalogue() {
    pool.SetGoodsList(configSO);
    for (GoodsClass goodsClass :
         {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
        pool.SetGoodsPool(goodsClass);
}

void ProfileTestServices::Send(std::string_view eventName, const std::string& payload) {
    // The callback runs before the push, so it sees the list without this event, and an event it
    // sends itself is recorded ahead of this one. Calling an empty std::function would throw,
    // hence the condition.
    if (onSend)
        onSend(eventName);
    sent.push_back({std::string(eventName), payload});
}

std::vector<std::string> ProfileTestServices::Names() const {
    std::vector<std::string> names;
    for (const Sent& event : sent)
        names.push_back(event.name);
    return names;
}

std::vector<int> ProfileTestServices::Tips() const {
    std::vector<int> tips;
    for (const Sent& event : sent) {
        // Only a showTips payload is read as a bag with the tip number in slot 0; other payloads
        // are never parsed.
        if (event.name == "showTips")
            tips.push_back(AOT::Utls::ObjectBag(event.payload).GetInt(0));
    }
    return tips;
}

int ProfileTestServices::Count(std::string_view name) const {
    int count = 0;
    for (const Sent& event : sent)
        count += event.name == name ? 1 : 0;
    return count;
}
