/*
 * Turns texts into SDL textures and reuses them from frame to frame. Get looks a text up by
 * content, size, wrap width and alignment, and renders it on a miss; Measure runs the same layout
 * but keeps just the dimensions. Both take their font from FontOfSize, which opens one per pixel
 * size over the font file's bytes in memory. Each use stamps the current frame number, and
 * EndFrame, called once after a frame's drawing, discards what has gone unused and advances that
 * number.
 */
#include "engine/backend/sdl/TextCache.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {
constexpr std::uint64_t kFontIdleFrames = 120;
// Applied in both Get and Measure, so a text asked for at 600 pixels is measured and drawn at 512
// alike.
constexpr int kMaxPixelSize = 512;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath) : _renderer(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Texts are not drawn: the font library failed to start: ") + TTF_GetError());
        return;
    }
    // Records that TTF_Init succeeded, so the destructor calls TTF_Quit only to match it.
    _ttfReady = true;
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(fontPath, error);
    std::ifstream in(fontPath, std::ios::binary);
    // The upper bound of 1 GiB keeps the size within the int that FontOfSize passes to SDL.
    if (in && !error && size > 0 && size < (std::uintmax_t{1} << 30)) {
        _fontBytes.resize(static_cast<std::size_t>(size));
        if (!in.read(_fontBytes.data(), static_cast<std::streamsize>(size)))
            _fontBytes.clear();
    }
    if (_fontBytes.empty()) {
        Log::Error("Texts are not drawn: cannot read the font " + fontPath.string() +
                   " (install fonts-wqy-microhei, or pass --font FILE)");
        return;
    }
    // Opening one size proves the file is a font.
    if (!FontOfSize(16)) {
        // Empty bytes are what HasFont reports as no font, so Get and Measure then return early.
        _fontBytes.clear();
        Log::Error("Texts are not drawn: " + fontPath.string() + " is not a usable font: " + TTF_GetError());
    }
}

TextCache::~TextCache() {
    // Members are destroyed only after this body, so the fonts are closed here by hand, before
    // TTF_Quit.
    _entries.clear();
    _fonts.clear();
    if (_ttfReady)
        TTF_Quit();
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    auto it = _fonts.find(pixelSize);
    if (it == _fonts.end()) {
        // SDL reads from this memory without copying it, so _fontBytes must stay unchanged while
        // any font is open.
        SDL_RWops* memory = SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size()));
        if (!memory)
            return nullptr;
        // The 1 gives the stream to SDL_ttf, which closes it with the font, or at once when
        // opening fails.
        TTF_Font* font = TTF_OpenFontRW(memory, 1, pixelSize);
        if (!font)
            return nullptr;
        it = _fonts.emplace(pixelSize, Font{std::unique_ptr<TTF_Font, FontDeleter>(font), 0}).first;
    }
    it->second.usedAt = _frame;
    return it->second.font.get();
}

std::pair<int, int> TextCache::Measure(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty() || !HasFont() || pixelSize < 1)
        return {0, 0};
    TTF_Font* font = FontOfSize(std::min(pixelSize, kMaxPixelSize));
    if (!font)
        return {0, 0};
    // The same wrapped layout Get draws; alignment does not change the box.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface)
        return {0, 0};
    const std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (text.empty() || !HasFont() || pixelSize < 1 || !_renderer)
        return {};
    if (pixelSize > kMaxPixelSize)
        pixelSize = kMaxPixelSize;
    // Built after the size is capped, so requests for 600 and 900 pixels share one entry.
    auto key = std::make_tuple(text, pixelSize, wrapWidth, static_cast<int>(align));
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        TTF_Font* font = FontOfSize(pixelSize);
        if (!font)
            return {};
        // Alignment is a setting of the font, which texts of the same size share, so it is set
        // before each render.
        TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
        Entry entry;
        if (surface) {
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        }
        // A failure is not cached: the next Get for the text tries again, but the error is logged
        // just once per cache.
        if (!texture) {
            if (!_renderFailureLogged)
                Log::Error(std::string("A text could not be drawn: ") + SDL_GetError());
            _renderFailureLogged = true;
            return {};
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        entry.texture.reset(texture);
        it = _entries.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.usedAt = _frame;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextCache::EndFrame() {
    // A texture used in frame 10 survives that frame's EndFrame and is freed at the end of frame
    // 11 if not used again. A pointer from Get should therefore not be kept across frames.
    for (auto it = _entries.begin(); it != _entries.end();)
        it = it->second.usedAt < _frame ? _entries.erase(it) : std::next(it);
    // Fonts wait longer: one last used in frame 10 is closed at the end of frame 131, the first
    // where 10 + 120 is below the frame number.
    for (auto it = _fonts.begin(); it != _fonts.end();)
        it = it->second.usedAt + kFontIdleFrames < _frame ? _fonts.erase(it) : std::next(it);
    ++_frame;
}

} // namespace engine
