#pragma once

#include <stdexcept>

// A call that the current data cannot serve (a draw over zero weights, a lookup that must find its row).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
