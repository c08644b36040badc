#pragma once

struct HeroData;
struct TecData;

// The design rows the pages show; an id missing from its table throws std::out_of_range naming it.
namespace UiLookups {
const HeroData& Hero(int heroId);
const TecData& Tec(int tecId);
} // namespace UiLookups
