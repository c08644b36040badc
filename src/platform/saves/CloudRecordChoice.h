#pragma once

#include <vector>

struct CloudSaveRecord;

// Whether `a` is the newer record: the later UTC instant; of equal instants (records stored within one
// second, left by a failed deletion) the one stored later; then by id, so the order never depends on the
// listing.
bool IsNewerRecord(const CloudSaveRecord& a, const CloudSaveRecord& b);

// The record to load: the newest (by IsNewerRecord) of those that have a game file. Null when no record has
// a game file.
const CloudSaveRecord* ChooseNewestWithGameFile(const std::vector<CloudSaveRecord>& records);
