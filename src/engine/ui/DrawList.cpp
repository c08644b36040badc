/*
 * Turns a draw list into text, one line per item in list order, each ended by a newline; an empty
 * list gives an empty string.
 */
#include "engine/ui/DrawList.h"

#include "engine/util/NumberText.h"

namespace engine {
namespace {

std::string F(float v) {
    return FormatFloat(v);
}

} // namespace

// Size, flipX, unitScale, clip and alignment are not written, so lists that differ only in these
// give the same text.
std::string FormatDrawList(const DrawList& list) {
    std::string out;
    for (const DrawItem& item : list) {
        out += item.kind == DrawItem::Kind::Image ? "Image " : "Text ";
        out += item.path;
        out += " [" + F(item.rect.x) + " " + F(item.rect.y) + " " + F(item.rect.width) + " " +
               F(item.rect.height) + "]";
        if (item.rotation != 0)
            out += " rot=" + F(item.rotation);
        out += " color=" + F(item.color.r) + "," + F(item.color.g) + "," + F(item.color.b) + "," +
               F(item.color.a);
        if (item.kind == DrawItem::Kind::Image) {
            // An image without a sprite keeps its line and lacks just this field.
            if (item.sprite)
                out += " sprite=" + item.sprite->list + ":" + FormatInt(item.sprite->id);
            out += " fill=" + F(item.fillAmount);
        } else {
            out += " size=" + FormatInt(item.fontSize) + " text=\"" + item.text + "\"";
        }
        out += "\n";
    }
    return out;
}

} // namespace engine
