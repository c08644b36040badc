#pragma once

#include <vector>

struct CloudSaveRecord;

// The record to load: the newest (by its UTC instant) of those that have a game file; of records with equal
// times the first in the listing. Null when no record has a game file.
const CloudSaveRecord* ChooseNewestWithGameFile(const std::vector<CloudSaveRecord>& records);
