/*
 * Tests each change of an amount before the result is returned, so a caller that assigns the
 * result keeps its old value when the change is refused. The text passed as what opens the message
 * and tells which caller was refused.
 */
#include "profile/wealth/CheckedAmount.h"

#include "engine/util/NumberText.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace CheckedAmount {

namespace {
void RefuseNegative(int amount, std::string_view what) {
    if (amount < 0)
        throw std::invalid_argument(std::string(what) + ": negative amount " + engine::FormatInt(amount));
}
} // namespace

int Add(int value, int amount, std::string_view what) {
    RefuseNegative(amount, what);
    // The limit is moved to the other side because value + amount could itself overflow; amount is
    // already known not to be negative, so this subtraction cannot.
    if (value > std::numeric_limits<int>::max() - amount)
        throw std::overflow_error(std::string(what) + ": " + engine::FormatInt(value) + " + " +
                                  engine::FormatInt(amount) + " is too large");
    return value + amount;
}

int Sub(int value, int amount, std::string_view what) {
    RefuseNegative(amount, what);
    if (value < amount)
        throw std::domain_error(std::string(what) + ": " + engine::FormatInt(value) + " - " +
                                engine::FormatInt(amount) + " is below zero");
    return value - amount;
}

int Change(int value, int delta, std::string_view what) {
    // Two ints always fit in a 64-bit sum, so both limits can be tested on the exact result before
    // narrowing.
    const long long result = static_cast<long long>(value) + delta;
    if (result > std::numeric_limits<int>::max())
        throw std::overflow_error(std::string(what) + ": " + engine::FormatInt(value) + " + " +
                                  engine::FormatInt(delta) + " is too large");
    if (result < 0)
        throw std::domain_error(std::string(what) + ": " + engine::FormatInt(value) + " + " +
                                engine::FormatInt(delta) + " is below zero");
    return static_cast<int>(result);
}

} // namespace CheckedAmount
