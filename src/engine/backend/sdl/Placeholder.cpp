/*
 * Gives each sprite id a repeatable shape, colour and label, and reads overrides for them from
 * JSON. PlaceholderStyleFor derives a style by hashing the list name and mixing in the id. The
 * JSON reader lays an entry's shape or colour over that style and stores the finished result, so
 * the lookups are a map search with a computed fallback.
 */
#include "engine/backend/sdl/Placeholder.h"

#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/util/Hash.h"
#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

// Hue is in degrees and must not be negative; each 60 degree sector picks which channels get the
// strong and middle parts, and m lifts all three. Hue 90, saturation 0.5, value 0.8 gives c 0.4, x
// 0.2, m 0.4 and so (0.6, 0.8, 0.4).
Color FromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = std::fmod(hue, 360.0f) / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    float m = value - c;
    return {r + m, g + m, b + m, 1};
}

// The style passed in supplies whatever the entry leaves out. The name must already be known to be
// a string, since it goes into the error text.
PlaceholderStyle ReadStyle(const json::Value& e, PlaceholderStyle style, const std::string& list) {
    const std::string where = "assets: pictures." + list + " " + e["name"].get<std::string>();
    if (e.contains("shape")) {
        static const std::pair<const char*, PlaceholderShape> kShapes[] = {
            {"box", PlaceholderShape::Box},
            {"ellipse", PlaceholderShape::Ellipse},
            {"diamond", PlaceholderShape::Diamond},
            {"hexagon", PlaceholderShape::Hexagon}};
        const auto& shape = e["shape"];
        bool known = false;
        for (const auto& [name, value] : kShapes)
            if (shape.is_string() && shape.get<std::string>() == name) {
                style.shape = value;
                known = true;
            }
        if (!known)
            throw std::invalid_argument(where + ": \"shape\" must be box, ellipse, diamond or hexagon");
    }
    if (e.contains("color")) {
        const auto& c = e["color"];
        if (!c.is_array() || c.size() != 3)
            throw std::invalid_argument(where + ": \"color\" must be [r, g, b]");
        float rgb[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            // The type is tested first, so a string is refused with this message and not with the
            // JSON library's own type error.
            if (!c[i].is_number() || c[i].get<float>() < 0 || c[i].get<float>() > 1)
                throw std::invalid_argument(where + ": \"color\" must hold numbers from 0 to 1");
            rgb[i] = c[i].get<float>();
        }
        style.color = {rgb[0], rgb[1], rgb[2], 1};
    }
    return style;
}

} // namespace

PlaceholderStyle PlaceholderStyleFor(const SpriteId& sprite) {
    std::uint32_t h = Fnv1a(sprite.list);
    PlaceholderStyle style;
    // The 4 is the number of shapes: adding one to the enum means changing it here, and reordering
    // them changes how lists look.
    style.shape = static_cast<PlaceholderShape>(h % 4);
    // The shape used the lowest bits; the hue takes higher ones, so lists of the same shape can
    // still differ in colour.
    float hue = static_cast<float>((h >> 8) % 360);
    // Neighbouring ids get visibly different shades and a small hue shift.
    std::uint32_t id = static_cast<std::uint32_t>(sprite.id);
    // Ids 0 to 4 give 0.55, 0.73, 0.91, 0.64 and 0.82, so neighbours are never close in shade. The
    // id is unsigned here, which keeps the remainders from going negative.
    float shade = 0.55f + 0.09f * static_cast<float>((id * 7u) % 5u);
    hue += 12.0f * static_cast<float>(id % 3u);
    style.color = FromHsv(hue, 0.55f, shade);
    return style;
}

AssetLabels AssetLabels::FromAssetsJson(std::string_view text) {
    json::Value doc;
    json::ParseError error;
    if (!json::Parse(text, doc, error))
        throw std::invalid_argument("assets: " + error.ToString());
    AssetLabels labels;
    if (!doc.is_object() || !doc.contains("pictures"))
        return labels;
    if (!doc["pictures"].is_object())
        throw std::invalid_argument("assets: \"pictures\" must be an object of picture lists");
    for (const auto& [list, entries] : doc["pictures"].items()) {
        if (!entries.is_array())
            throw std::invalid_argument("assets: pictures." + list + " must be a list");
        for (const auto& e : entries) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                continue;
            std::optional<SpriteId> id = SpriteId::Parse(list + "/" + e["name"].get<std::string>());
            if (!id)
                continue;
            // A label that is not a string is ignored, while a bad shape or colour throws.
            if (e.contains("label") && e["label"].is_string())
                labels.Set(*id, e["label"].get<std::string>());
            if (e.contains("shape") || e.contains("color"))
                labels._styles[*id] = ReadStyle(e, PlaceholderStyleFor(*id), list);
        }
    }
    return labels;
}

// One bad entry discards all labels and styles of the file, because the exception leaves
// FromAssetsJson before it returns anything.
AssetLabels AssetLabels::FromFile(const std::filesystem::path& file) {
    const ReadTextResult read = ReadWholeFile(file);
    if (!read.text) {
        Log::Warning("Placeholder labels: cannot read " + file.string() + "; pictures are labelled by id");
        return {};
    }
    try {
        return FromAssetsJson(*read.text);
    } catch (const std::invalid_argument& e) {
        Log::Warning("Placeholder labels: " + file.string() + ": " + e.what() +
                     "; pictures are labelled by id");
        return {};
    }
}

PlaceholderStyle AssetLabels::StyleFor(const SpriteId& sprite) const {
    auto it = _styles.find(sprite);
    return it != _styles.end() ? it->second : PlaceholderStyleFor(sprite);
}

// Labels and styles are looked up separately, so an entry with just a colour still shows its id.
std::string AssetLabels::LabelFor(const SpriteId& sprite) const {
    auto it = _labels.find(sprite);
    return it != _labels.end() ? it->second : FormatInt(sprite.id);
}

} // namespace engine
