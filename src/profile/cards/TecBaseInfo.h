/*
 * Carries only what the tech table says; the player's level and duplicates live in TecCard, which
 * embeds this.
 */
#pragma once

#include <string>

struct TecData;

// A tech's fixed description.
class TecBaseInfo {
public:
    TecBaseInfo(int tecId, int groupId, int imgId, std::string title, std::string info);
    static TecBaseInfo From(const TecData& row);

    int TecId;
    int GroupId; // 0 = common
    int ImgId;
    std::string Title;
    std::string Info;
};
