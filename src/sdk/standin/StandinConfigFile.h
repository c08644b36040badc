#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

class StandinContext;
class StandinControl;
struct StandinSettings;

inline constexpr std::size_t kMaxConfigBytes = std::size_t{64} * 1024;

// Applies the text of a standin.json to the control and the settings, all or nothing:
//   {"localPlayerName": "...", "listOrder": "insertion"|"reversed"|"shuffled", "clockBackSeconds": n,
//    "emptyNextListing": true, "operations": {"CloudSave.Save": {"latency": n, "failEvery": "error",
//    "failNth": [{"n": 2, "error": "..."}], "neverComplete": true}, ...}}
// Returns "" when applied, otherwise the reason (then nothing changed). Unknown keys are refused.
std::string ApplyStandinConfig(std::string_view text, StandinControl& control, StandinSettings& settings);

// Reads `<standin>/standin.json` when there is one and applies it; a broken file is logged as an error and
// ignored whole. Returns "" when applied or absent, otherwise the reason.
std::string LoadStandinConfig(StandinContext& context);

} // namespace sdk
