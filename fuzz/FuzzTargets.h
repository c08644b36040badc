#pragma once

#include <cstddef>
#include <cstdint>

// Entry points of the fuzz targets. Each takes any bytes as untrusted input, runs them through the real
// reader and returns 0. A reader that crashes, leaks, overflows or breaks its promise (a refused input
// changed something, an accepted one does not read back the same) aborts the process. The libFuzzer shims in
// fuzz/shims/ and the replay test in tests/fuzz/ both call these.
namespace fuzz {

// The save record as the cloud save loads it: text -> PlayerDataSave -> World::LoadPlayerData over the
// shipped design data.
int FuzzSaveRecord(const std::uint8_t* data, std::size_t size);
// The monster table text through DataTable::Init.
int FuzzMonsterTable(const std::uint8_t* data, std::size_t size);
// An object template through ObjectTemplate::FromText with every engine and view component kind, then
// instantiated into a headless engine that runs two frames.
int FuzzTemplate(const std::uint8_t* data, std::size_t size);
// A gift-code reply through ReadGiftCodeReply: a grant only from a whole reply within its limits.
int FuzzGiftCodeReply(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
