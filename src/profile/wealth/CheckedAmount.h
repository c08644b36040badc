#pragma once

#include <string_view>

// Arithmetic of the profile's balances and counters: amounts are never negative, sums never overflow and
// nothing falls below zero. A refused change throws std::invalid_argument (negative amount),
// std::overflow_error (past the int range) or std::domain_error (below zero) and changes nothing; inside a
// profile transaction the throw restores the backup.
namespace CheckedAmount {

int Add(int value, int amount, std::string_view what);
int Sub(int value, int amount, std::string_view what);
// value + delta for a delta of either sign; refuses overflow and a result below zero.
int Change(int value, int delta, std::string_view what);

} // namespace CheckedAmount
