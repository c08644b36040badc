#pragma once

#include <stdexcept>
#include <string>
#include <vector>

class PlayerDataSave;
struct Config;
struct ConfigSO;
class MerchantGoodsPool;

// A save record that does not validate; the profile keeps what it held.
class SaveRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Removes the hero and tech rows whose id is not in its table (a data update may drop a hero): rows of the
// right width only, so a broken row still refuses the record. Gives "heroCards: 999" etc. for each row
// removed.
std::vector<std::string> DropUnknownCardRows(PlayerDataSave& record, const ConfigSO& configSO);

// Everything a load needs, tested before anything is applied: every array and grid present with its length
// and row widths, counts and balances not negative, hero and tech ids in their tables and listed once, goods
// ids in the catalogue with a discount of 1 to 10, the story stage among the story tables, and a refresh
// price for the record's refresh count. Empty when the record loads; otherwise the first reason.
std::string CheckPlayerDataSave(const PlayerDataSave& record, const Config& config, const ConfigSO& configSO,
                                const MerchantGoodsPool& goodsPool);
