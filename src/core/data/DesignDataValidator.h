#pragma once

#include <string>
#include <vector>

struct DesignData;

// Facts from outside the design tables that the data must agree with.
struct DesignDataLimits {
    int normalSpawnerCount =
        -1; // spawn points of the scene; below 0 when not known (then only >= 0 is checked)
    int wildSpawnerCount = -1;
    std::vector<int> requiredHeroIds; // ids that the code itself names
    std::vector<int> requiredMachineIds;
    std::vector<int> requiredTecIds;
    std::vector<int> requiredStoryIds;
    std::vector<int> requiredGroupIds; // groups whose master every run of the group reads
    std::vector<int> startingRoster;   // the heroes every run starts with
    std::vector<int> machineCatalogue; // the machines every run offers
    std::vector<int> requiredEqIds;    // equipment whose effect the code fixes
    int heroCardStarLimit = 0;         // the value HeroCardStarLimit must hold; 0 when not checked
    int tecCardLevelLimit = 0;         // the value TecCardLevelLimit must hold; 0 when not checked
    int maxEnergy = 0;                 // the scene's energy bar ceiling; 0 when not checked
    int gridCellCount = 0;             // the placement grid's cells (GridSize columns x rows); 0: not checked
};

// The start-up checks of the design data. Each failure names the file, the row and the field.
class DesignDataValidator {
public:
    static constexpr int kTipCount = 41;                // tip numbers 0 to 40
    static constexpr int kMerchantResetPriceCount = 51; // refresh counts 0 to 50
    static constexpr int kDropBulletIdMax = 2;
    static constexpr int kQualityMax = 5;     // the merchant's price table and the quality frames
    static constexpr int kPriceCutEqId = 511; // the piece that lowers a hero's sale base by kPriceCut
    static constexpr int kPriceCut = 3;

    static std::vector<std::string> Validate(const DesignData& data, const DesignDataLimits& limits = {});
    // Throws DesignDataError listing every failure, one per line.
    static void Check(const DesignData& data, const DesignDataLimits& limits = {});
};
