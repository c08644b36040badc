#pragma once

#include "core/container/IController.h"

#include <functional>

class World;
class PlayerData;
class IProfileTransaction;
struct MerchantOffer;

// The use cases that change the player profile. Each one runs the daily and weekly checks, tests its
// preconditions (a refusal is a tip and changes nothing), then pays and grants inside the change step of
// the profile transaction, with "IsNetworkRequest" true before it and false at its completion.
// The plain changes below are for the war flow's own transactions: no test, no transaction, no tip.
class PlayerDataController final : public AOT::Core::IController {
public:
    // The world and transaction the use cases run against (both must outlive this); the game passes the
    // root's World and cloud save.
    PlayerDataController(std::function<::World&()> world, std::function<IProfileTransaction&()> transaction);

    void ReduceGroupTimes(int groupId);
    void ReduceStoryTimes();
    void ResetStoryId();
    bool JudgeYuanbao(int cost); // false with tip 0 when short
    bool JudgeYuque(int cost);   // false with tip 1 when short
    void JudgeStoryStageAdTimes();

    void AddTimesByAd();                // needs an advert attempt left; tip 40
    void HeroCardUpStar(int heroId);    // tips 9 (limit), 8 (duplicates), 0; done: 7
    void TecCardUpLevel(int id);        // tips 12, 11, 0; done: 10
    void OpenChest(int id, bool isOne); // tip 2 without a chest; one, or up to five
    void Open(int id, int count);
    void ResetMerchant();                      // tip 1; done: 5
    void BuyGoods(const MerchantOffer& goods); // the first listed offer equal to goods; tips 0/1; done: 6

private:
    ::PlayerData& Profile();
    void RunChecks();
    void Transact(std::function<void()> change);

    std::function<::World&()> _world;
    std::function<IProfileTransaction&()> _transaction;
};
