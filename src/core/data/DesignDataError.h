#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Bad design data: the message names the file, the row and the field.
class DesignDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "line:column" (both from 1, the column counted in characters) of a byte offset into a text.
std::string LineColumn(std::string_view text, std::size_t byteOffset);
