#pragma once

#include "profile/cards/HeroBaseInfo.h"

// A hero-shop offer: the hero's base information built afresh from its first table row (Price is the
// in-run price). Offers are values; two offers of one hero are equal.
struct PubCard {
    ::HeroBaseInfo HeroBaseInfo;

    // From the hero's row; std::out_of_range when the table has none.
    static PubCard FromId(int heroId);
    int HeroId() const { return HeroBaseInfo.HeroId; }
    friend bool operator==(const PubCard& a, const PubCard& b) { return a.HeroId() == b.HeroId(); }
};
