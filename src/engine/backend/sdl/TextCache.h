#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

// Texts rendered to textures with SDL2_ttf, kept while they are drawn every frame. The font file is read
// once; a font is opened per pixel size from that copy. Frame thread only.
class TextCache {
public:
    enum class Align { Left, Center, Right };
    struct Rendered {
        SDL_Texture* texture = nullptr; // white text on transparent; null: nothing to draw
        int width = 0;
        int height = 0;
    };

    // A font that cannot be read is logged once as an error; texts then draw nothing. A null renderer makes a
    // cache that only measures.
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFont() const { return !_fontBytes.empty(); }
    // wrapWidth in pixels (0: break at newlines only). Nothing without a renderer.
    Rendered Get(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // The pixel size Get's texture would have, laid out the same way (no renderer needed). {0, 0} for an
    // empty text or without a font.
    std::pair<int, int> Measure(const std::string& text, int pixelSize, int wrapWidth);
    // Frees the textures this frame did not use and the fonts unused for a while.
    void EndFrame();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        int width = 0, height = 0;
        std::uint64_t usedAt = 0;
    };
    struct Font {
        std::unique_ptr<TTF_Font, FontDeleter> font;
        std::uint64_t usedAt = 0;
    };
    TTF_Font* FontOfSize(int pixelSize);

    SDL_Renderer* _renderer;
    bool _ttfReady = false;
    std::vector<char> _fontBytes;
    std::map<int, Font> _fonts;
    std::map<std::tuple<std::string, int, int, int>, Entry> _entries;
    std::uint64_t _frame = 1;
    bool _renderFailureLogged = false;
};

} // namespace engine
