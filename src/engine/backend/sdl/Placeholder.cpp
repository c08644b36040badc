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

} // namespace

PlaceholderStyle PlaceholderStyleFor(const SpriteId& sprite) {
    std::uint32_t h = Fnv1a(sprite.list);
    PlaceholderStyle style;
    style.shape = static_cast<PlaceholderShape>(h % 4);
    float hue = static_cast<float>((h >> 8) % 360);
    // Neighbouring ids get visibly different shades and a small hue shift.
    std::uint32_t id = static_cast<std::uint32_t>(sprite.id);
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
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("label") ||
                !e["label"].is_string())
                continue;
            if (std::optional<SpriteId> id = SpriteId::Parse(list + "/" + e["name"].get<std::string>()))
                labels.Set(*id, e["label"].get<std::string>());
        }
    }
    return labels;
}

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

std::string AssetLabels::LabelFor(const SpriteId& sprite) const {
    auto it = _labels.find(sprite);
    return it != _labels.end() ? it->second : FormatInt(sprite.id);
}

} // namespace engine
