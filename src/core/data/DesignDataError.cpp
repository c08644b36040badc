/*
 * Turns a byte offset in a text into "line:column", both counted from 1; an offset past the end
 * gives the end position.
 */
#include "core/data/DesignDataError.h"

#include "engine/util/NumberText.h"

#include <algorithm>

std::string LineColumn(std::string_view text, std::size_t byteOffset) {
    byteOffset = std::min(byteOffset, text.size());
    std::int64_t line = 1;
    std::int64_t column = 1;
    for (std::size_t i = 0; i < byteOffset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // In "a\nb", offset 3 passes both letters and the break and gives 2:2.
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) { // count characters, not UTF-8 continuation bytes
            ++column;
        }
    }
    return engine::FormatInt(line) + ":" + engine::FormatInt(column);
}
