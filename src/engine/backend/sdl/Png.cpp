/*
 * Converts 8-bit RGBA pictures to and from PNG bytes, with zlib doing the compression and the
 * checksums. Encoding filters the rows, packs them and wraps the result in chunks; decoding checks
 * and gathers the chunks, unpacks them and undoes the row filters from top to bottom. The file
 * functions wrap these two, writing through a temporary file and adding the path to read errors.
 * Bad input is reported by exceptions.
 */
#include "engine/backend/sdl/Png.h"

#include "engine/files/DiskFileStore.h"
#include "engine/util/NumberText.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Far more than any screen we draw; keeps a damaged header from asking for gigabytes.
constexpr std::uint32_t kMaxSide = 16384;

// PNG numbers have the highest byte first, whatever the machine's own order: 258 becomes 0, 0, 1,
// 2.
void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Goes through unsigned char because a signed byte such as 0x89 would widen with ones and spoil
// the other bytes. The caller must make sure that four bytes are there.
std::uint32_t GetU32(const std::string& in, std::size_t at) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// The length counts the data alone, but the checksum covers type and data, which is why the two
// are joined first.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// Picks the neighbour closest to a + b - c. Ties must go to a, then b, as the PNG standard sets,
// or pictures decode wrongly. With a 10, b 20, c 12 the estimate is 18, the distances are 8, 2 and
// 6, and b wins.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes one row's filter in place; `prior` is the row above (zeros for the first).
void Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    constexpr std::size_t bpp = 4;
    // Must run left to right: the byte one pixel back has to be restored already when it is used.
    // The first pixel has no left neighbour and uses 0.
    for (std::size_t i = 0; i < length; ++i) {
        int left = i >= bpp ? row[i - bpp] : 0;
        int up = prior[i];
        int upLeft = i >= bpp ? prior[i - bpp] : 0;
        int add = 0;
        switch (filter) {
        case 0:
            add = 0;
            break;
        case 1:
            add = left;
            break;
        case 2:
            add = up;
            break;
        case 3:
            // Added as int, so the sum does not wrap before halving: 200 and 100 give 150.
            add = (left + up) / 2;
            break;
        case 4:
            add = Paeth(left, up, upLeft);
            break;
        default:
            throw std::runtime_error("PNG: unknown row filter " + FormatInt(filter));
        }
        // The cast keeps the sum modulo 256, the reverse of the wrapping subtraction in EncodePng.
        row[i] = static_cast<std::uint8_t>(row[i] + add);
    }
}

} // namespace

std::string EncodePng(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 || static_cast<std::uint32_t>(image.width) > kMaxSide ||
        static_cast<std::uint32_t>(image.height) > kMaxSide)
        throw std::invalid_argument("PNG: a picture must be 1.." + FormatUInt(kMaxSide) +
                                    " pixels on each side");
    std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // The rows below are read through plain pointers, so this check is what keeps them inside the
    // buffer.
    if (image.pixels.size() != stride * static_cast<std::size_t>(image.height))
        throw std::invalid_argument("PNG: the pixel data does not match the picture's size");

    // Filter "up" on every row but the first: flat screens compress far better than unfiltered.
    std::string raw;
    // Each row carries one extra byte in front, its filter type.
    raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + stride * static_cast<std::size_t>(y);
        raw.push_back(static_cast<char>(y == 0 ? 0 : 2));
        // Differences are taken from the original row above and wrap: 5 under 10 is stored as 251,
        // and decoding gets 10 + 251 = 261, which is 5 again.
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(
                static_cast<char>(y == 0 ? row[i] : static_cast<std::uint8_t>(row[i] - row[i - stride])));
    }
    // Goes in as the room available, here zlib's worst case, and comes back as the bytes used; the
    // resize below cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("PNG: compression failed");
    packed.resize(packedSize);

    std::string header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    // A list of characters keeps the zero bytes, where a plain string literal would end at the
    // first one.
    header +=
        std::string{'\x08', '\x06', '\x00', '\x00', '\x00'}; // 8 bits, RGBA, deflate, filter 0, no interlace

    std::string out(kSignature.begin(), kSignature.end());
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", "");
    return out;
}

RgbaImage DecodePng(const std::string& bytes) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        throw std::runtime_error("PNG: not a PNG file");
    std::size_t at = kSignature.size();
    RgbaImage image;
    std::string packed;
    bool sawHeader = false, sawEnd = false;
    while (!sawEnd) {
        // A chunk takes at least 12 bytes: length, type and checksum at 4 each. The position never
        // passes the end, so the subtraction cannot wrap.
        if (bytes.size() - at < 12)
            throw std::runtime_error("PNG: the file is cut short");
        std::uint32_t length = GetU32(bytes, at);
        // The length is compared with what is left rather than added to the position, so a huge
        // value cannot overflow.
        if (length > bytes.size() - at - 12)
            throw std::runtime_error("PNG: a chunk runs past the end of the file");
        std::string typed = bytes.substr(at + 4, 4 + static_cast<std::size_t>(length));
        std::uint32_t crc = GetU32(bytes, at + 8 + length);
        if (crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())) != crc)
            throw std::runtime_error("PNG: a chunk's checksum does not match");
        std::string type = typed.substr(0, 4);
        std::string data = typed.substr(4);
        at += 12 + static_cast<std::size_t>(length);
        if (type == "IHDR") {
            if (data.size() != 13)
                throw std::runtime_error("PNG: bad header");
            std::uint32_t w = GetU32(data, 0), h = GetU32(data, 4);
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
                throw std::runtime_error("PNG: unsupported picture size");
            // In order: bit depth, colour type, compression, filter method and interlace.
            // Unfilter's step of four bytes per pixel relies on the first two.
            if (data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                throw std::runtime_error("PNG: only 8-bit RGBA pictures without interlace are read");
            image.width = static_cast<int>(w);
            image.height = static_cast<int>(h);
            sawHeader = true;
        } else if (type == "IDAT") {
            // The compressed stream may be split over several chunks, so it is joined in file
            // order and unpacked as a whole.
            packed += data;
        } else if (type == "IEND") {
            // Chunks of other types are passed over once their checksum matches, and bytes after
            // the end chunk are not looked at.
            sawEnd = true;
        }
    }
    if (!sawHeader)
        throw std::runtime_error("PNG: no header");

    std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::size_t rawSize = (stride + 1) * static_cast<std::size_t>(image.height);
    std::vector<std::uint8_t> raw(rawSize);
    // Holds the capacity going in and the bytes written coming out. A stream that ends early still
    // unpacks without an error, so the size is compared as well.
    uLongf got = static_cast<uLongf>(rawSize);
    if (uncompress(raw.data(), &got, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        got != rawSize)
        throw std::runtime_error("PNG: the picture data is damaged");

    image.pixels.resize(stride * static_cast<std::size_t>(image.height));
    std::vector<std::uint8_t> zeros(stride, 0);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* src = raw.data() + (stride + 1) * static_cast<std::size_t>(y);
        std::uint8_t* row = image.pixels.data() + stride * static_cast<std::size_t>(y);
        std::memcpy(row, src + 1, stride);
        // The row above is already restored when this one needs it, because rows go from top to
        // bottom.
        Unfilter(src[0], row, y == 0 ? zeros.data() : row - stride, stride);
    }
    return image;
}

void WritePngFile(const std::filesystem::path& file, const RgbaImage& image) {
    std::string bytes = EncodePng(image);
    // The temporary file lies beside the target, so the rename stays in one folder and the old
    // picture remains until the new one is complete.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test lets a failed final flush show up in the stream's state.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) {
        // The reason is copied first because the remove below overwrites the error code.
        std::string why = error.message();
        std::filesystem::remove(temp, error);
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
    }
}

RgbaImage ReadPngFile(const std::filesystem::path& file) {
    const ReadTextResult read = ReadWholeFile(file);
    if (!read.text)
        throw std::runtime_error("cannot read " + file.string());
    try {
        return DecodePng(*read.text);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

} // namespace engine
