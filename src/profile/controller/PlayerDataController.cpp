/*
 * Carries out the player's actions on the profile, such as raising cards, opening chests and
 * buying goods. The actions that go through Transact share one path: run the daily and weekly
 * checks, test the conditions, leave early if one fails, then hand over the change. That change
 * runs inside the backup-and-push transaction, so a throw in it leads to the restore of the
 * backup. Changes capture ids and costs by value and fetch the profile and its cards again.
 */
#include "profile/controller/PlayerDataController.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/IProfileServices.h"
#include "profile/world/World.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Tip numbers of the profile's use cases.
enum Tip : int {
    TipNoYuanBao = 0,
    TipNoYuQue = 1,
    TipNoChest = 2,
    TipMerchantRefreshed = 5,
    TipGoodsBought = 6,
    TipHeroRaised = 7,
    TipHeroFewCards = 8,
    TipHeroAtLimit = 9,
    TipTecRaised = 10,
    TipTecFewCards = 11,
    TipTecAtLimit = 12,
    TipStoryTimeByAd = 40,
};

constexpr int kMostChestsAtOnce = 5;

// Lets the callers treat a star without a cost row as the top of the ladder. Tech cards use the
// same table type and pass their level as the star.
bool HasCostRow(const UpStarDataSO& table, int star) {
    return std::any_of(table.datas.begin(), table.datas.end(),
                       [&](const UpStarData& row) { return row.Star == star; });
}

} // namespace

// Takes functions instead of references, so the world and the transaction are looked up at each
// use and not at construction.
PlayerDataController::PlayerDataController(std::function<::World&()> world,
                                           std::function<IProfileTransaction&()> transaction)
    : _world(std::move(world)), _transaction(std::move(transaction)) {}

::PlayerData& PlayerDataController::Profile() {
    return _world().PlayerData();
}

// Comes before the tests of a use case, so that they read the profile as the checks leave it.
void PlayerDataController::RunChecks() {
    ::World& world = _world();
    world.DailyCheck();
    world.WeeklyReset();
}

// Brackets the transaction with IsNetworkRequest true and false. The completion is called once
// after success or failure, so the flag is taken back in both cases.
void PlayerDataController::Transact(std::function<void()> change) {
    IProfileServices& services = _world().Services();
    services.SendEvent(GameEvents::IsNetworkRequest, true);
    // The completion may run after this method has returned, so the services object must live
    // until the push has ended.
    _transaction().BackupAndPush(std::move(change), [&services](bool ok) {
        engine::Log::Info(ok ? "存档成功" : "存档失败");
        services.SendEvent(GameEvents::IsNetworkRequest, false);
    });
}

// This method and the two after it change the profile directly, without going through Transact.
void PlayerDataController::ReduceGroupTimes(int groupId) {
    Profile().GroupTimesManager().Reduce(groupId);
}

void PlayerDataController::ReduceStoryTimes() {
    Profile().StoryStageTimes().ReduceTimes();
}

void PlayerDataController::ResetStoryId() {
    Profile().StoryStageIdManager().Reset();
}

// Only compares and shows a tip; the currency is taken later, inside the transaction. Holding
// exactly the cost is enough.
bool PlayerDataController::JudgeYuanbao(int cost) {
    if (Profile().WealthYuanBao().YuanBao() >= cost)
        return true;
    _world().Services().SendEvent(GameEvents::showTips, static_cast<int>(TipNoYuanBao));
    return false;
}

bool PlayerDataController::JudgeYuque(int cost) {
    if (Profile().WealthYuQue().YuQue() >= cost)
        return true;
    _world().Services().SendEvent(GameEvents::showTips, static_cast<int>(TipNoYuQue));
    return false;
}

void PlayerDataController::JudgeStoryStageAdTimes() {
    Profile().StoryStageTimes().JudgeAdTimes();
}

void PlayerDataController::AddTimesByAd() {
    RunChecks();
    // Tested outside the transaction, so that a request without an attempt left starts no backup
    // or push.
    if (Profile().StoryStageTimes().AdTimes() <= 0) {
        engine::Log::Warning("PlayerDataController.AddTimesByAd: no advert attempt is left today");
        return;
    }
    Transact([this] {
        Profile().StoryStageTimes().AddTimesByAd();
        _world().Services().SendEvent(GameEvents::showTips, static_cast<int>(TipStoryTimeByAd));
    });
}

void PlayerDataController::HeroCardUpStar(int heroId) {
    RunChecks();
    IProfileServices& services = _world().Services();
    const HeroCard* card = Profile().HeroCardManager().GetHeroCard(heroId);
    if (!card) {
        engine::Log::Warning("PlayerDataController.HeroCardUpStar: no card of hero " +
                             engine::FormatInt(heroId));
        return;
    }
    const int star = card->HeroCardStar();
    const UpStarDataSO& costs = services.ConfigSO().HeroCardUpStarDataSO;
    // Both costs count only if HasCostRow confirms a row for this star; without one the method
    // ends at the limit tip.
    const int costCardNum = costs.GetCostCardNum(star);
    const int costYuanBao = costs.GetCostYuanBao(star);
    // With a limit of 5, a card at star 4 may still rise to 5, while one at star 5 gets the limit
    // tip.
    if (star >= services.Config().HeroCardStarLimit || !HasCostRow(costs, star)) {
        services.SendEvent(GameEvents::showTips, static_cast<int>(TipHeroAtLimit));
        return;
    }
    // The tests run in the order limit, duplicates, currency, and the first one that fails shows
    // the only tip.
    if (card->HeroCardCount() < costCardNum) {
        services.SendEvent(GameEvents::showTips, static_cast<int>(TipHeroFewCards));
        return;
    }
    if (!JudgeYuanbao(costYuanBao))
        return;
    Transact([this, heroId, costCardNum, costYuanBao] {
        ::PlayerData& profile = Profile();
        // The card is found again by id, because a pointer from before the transaction would
        // dangle if the cards had been rebuilt.
        HeroCard* raised = profile.HeroCardManager().GetHeroCard(heroId);
        // Throwing instead of returning makes the transaction count as failed, so the backup is
        // restored and no success is reported.
        if (!raised)
            throw std::logic_error("HeroCardUpStar: the card of hero " + engine::FormatInt(heroId) +
                                   " is gone");
        // The duplicates spent are taken off and the rest stay on the card: 12 held at a cost of
        // 10 leaves 2.
        raised->AddCount(-costCardNum);
        profile.WealthYuanBao().SubYuanBao(costYuanBao);
        raised->AddStar();
        IProfileServices& services = _world().Services();
        services.PlayEncourage5();
        services.SendEvent(GameEvents::showTips, static_cast<int>(TipHeroRaised));
    });
}

// Follows the same steps as HeroCardUpStar, with the tech's own cost table and level limit.
void PlayerDataController::TecCardUpLevel(int id) {
    RunChecks();
    IProfileServices& services = _world().Services();
    const TecCard* card = Profile().TecCardManager().GetTecCard(id);
    if (!card) {
        engine::Log::Warning("PlayerDataController.TecCardUpLevel: no card of tech " + engine::FormatInt(id));
        return;
    }
    const int level = card->TecCardLevel();
    const UpStarDataSO& costs = services.ConfigSO().TecCardUpStarDataSO;
    const int costCardNum = costs.GetCostCardNum(level);
    const int costYuanBao = costs.GetCostYuanBao(level);
    // A locked card at level 0 is no special case: below the limit and with a cost row for 0, it
    // can rise to level 1.
    if (level >= services.Config().TecCardLevelLimit || !HasCostRow(costs, level)) {
        services.SendEvent(GameEvents::showTips, static_cast<int>(TipTecAtLimit));
        return;
    }
    if (card->TecCardCount() < costCardNum) {
        services.SendEvent(GameEvents::showTips, static_cast<int>(TipTecFewCards));
        return;
    }
    if (!JudgeYuanbao(costYuanBao))
        return;
    Transact([this, id, costCardNum, costYuanBao] {
        ::PlayerData& profile = Profile();
        TecCard* raised = profile.TecCardManager().GetTecCard(id);
        if (!raised)
            throw std::logic_error("TecCardUpLevel: the card of tech " + engine::FormatInt(id) + " is gone");
        raised->AddCount(-costCardNum);
        profile.WealthYuanBao().SubYuanBao(costYuanBao);
        // Raised after both costs are taken, so listeners to its events see the reduced duplicates
        // and currency.
        raised->AddLevel();
        IProfileServices& services = _world().Services();
        services.PlayEncourage5();
        services.SendEvent(GameEvents::showTips, static_cast<int>(TipTecRaised));
    });
}

void PlayerDataController::OpenChest(int id, bool isOne) {
    RunChecks();
    const auto& chests = Profile().ChestManager().Chests();
    // The id comes from the caller and is used as an array index below, so a bad one ends here
    // with a log line.
    if (id < 0 || id >= static_cast<int>(chests.size())) {
        engine::Log::Warning("PlayerDataController.OpenChest: no chest kind " + engine::FormatInt(id));
        return;
    }
    const int held = chests[static_cast<std::size_t>(id)];
    if (held <= 0) {
        _world().Services().SendEvent(GameEvents::showTips, static_cast<int>(TipNoChest));
        return;
    }
    // Without isOne the number opened is what is held, up to five: 3 held opens 3, 12 held opens
    // 5.
    Open(id, isOne ? 1 : std::min(held, kMostChestsAtOnce));
}

// Expects that count chests of this kind are held, which OpenChest ensures by limiting the count
// to the number held.
void PlayerDataController::Open(int id, int count) {
    RunChecks();
    Transact([this, id, count] { Profile().ChestManager().OpenChest(id, count); });
}

void PlayerDataController::ResetMerchant() {
    RunChecks();
    // The price is read once and captured, so the amount taken is the amount tested, even if
    // AddTimes changes the price for the next refresh.
    const int cost = Profile().MerchantTimes().price();
    if (!JudgeYuque(cost))
        return;
    Transact([this, cost] {
        ::PlayerData& profile = Profile();
        profile.WealthYuQue().SubYuQue(cost);
        profile.MerchantGoods().ResetGoods();
        profile.MerchantTimes().AddTimes();
        _world().Services().SendEvent(GameEvents::showTips, static_cast<int>(TipMerchantRefreshed));
    });
}

void PlayerDataController::BuyGoods(const MerchantOffer& goods) {
    RunChecks();
    // Turns away an offer that is not in the current stock, such as one the caller kept from
    // before a refresh.
    if (!Profile().MerchantGoods().Contains(goods)) {
        engine::Log::Warning("PlayerDataController.BuyGoods: goods " + engine::FormatInt(goods.GoodsId) +
                             " is not offered");
        return;
    }
    // The offer supplies the price, while the catalogue entry supplies the currency and what is
    // granted.
    const Goods* catalogue = _world().Services().MerchantGoodsPool().FindGoods(goods.GoodsId);
    if (!catalogue) {
        engine::Log::Warning("PlayerDataController.BuyGoods: no goods " + engine::FormatInt(goods.GoodsId));
        return;
    }
    // Copied out of the catalogue entry, so the change holds plain values and no pointer into the
    // pool.
    const CurrencyType currency = catalogue->CurrencyType;
    const GoodsClass goodsClass = catalogue->GoodsClass;
    const int grantId = catalogue->Id;
    const int grantNum = catalogue->Num;
    if (currency == CurrencyType::Yuque) {
        if (!JudgeYuque(goods.Cost))
            return;
    } else if (currency == CurrencyType::Yuanbao) {
        if (!JudgeYuanbao(goods.Cost))
            return;
    } else {
        // A currency other than these two ends the purchase before anything is taken.
        return;
    }
    // goods is captured by value because the parameter is a reference, which could point into the
    // very stock that RemoveGoods changes.
    Transact([this, goods, currency, goodsClass, grantId, grantNum] {
        ::PlayerData& profile = Profile();
        // The else branch can only mean Yuanbao, since other currencies have already returned
        // above.
        if (currency == CurrencyType::Yuque)
            profile.WealthYuQue().SubYuQue(goods.Cost);
        else
            profile.WealthYuanBao().SubYuanBao(goods.Cost);
        profile.MerchantGoods().RemoveGoods(goods);
        // grantNum applies to the two currencies only; a tech, hero or Ling purchase grants
        // exactly one, whatever the catalogue's Num says.
        switch (goodsClass) {
        case GoodsClass::Yuanbao:
            profile.WealthYuanBao().AddYuanBao(grantNum);
            break;
        case GoodsClass::Yuque:
            profile.WealthYuQue().AddYuQue(grantNum);
            break;
        case GoodsClass::Tec:
            profile.TecCardManager().AddTecCard(grantId, 1);
            break;
        case GoodsClass::Hero:
            profile.HeroCardManager().AddHeroCard(grantId, 1);
            break;
        case GoodsClass::Ling:
            profile.GroupTimesManager().Add(grantId, 1);
            break;
        }
        _world().Services().SendEvent(GameEvents::showTips, static_cast<int>(TipGoodsBought));
    });
}
