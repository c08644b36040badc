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
};

// The start-up checks of the design data. Each failure names the file, the row and the field.
class DesignDataValidator {
public:
    static constexpr int TipCount = 41;                // tip numbers 0 to 40
    static constexpr int MerchantResetPriceCount = 51; // refresh counts 0 to 50
    static constexpr int DropBulletIdMax = 2;

    static std::vector<std::string> Validate(const DesignData& data, const DesignDataLimits& limits = {});
    // Throws DesignDataError listing every failure, one per line.
    static void Check(const DesignData& data, const DesignDataLimits& limits = {});
};
