/*
 * Recognises BMP, PNG and JPEG by their first bytes and reads the pixel size from the header
 * without decoding the image. The loading methods parse the bytes first and throw if that fails;
 * only then do they replace the data, size and file name together, and call Changed last, so a
 * handler sees the finished picture. The encoded bytes are const behind a shared pointer, so
 * copies share one buffer.
 */
#include "ui/picture.h"

#include "ui/exception.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ui {

namespace {

using Bytes = std::vector<std::uint8_t>;

// These four readers check no bounds, so callers test the size first. BMP stores the low byte
// first, PNG and JPEG the high byte: 34 12 read by Le16 and 12 34 read by Be16 both give 0x1234.
std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}
std::uint32_t Be16(const Bytes& b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}
std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return (Be16(b, at) << 16) | Be16(b, at + 2);
}

std::optional<TPictureInfo> ReadBmp(const Bytes& b) {
    // The height field at offset 22 is four bytes long, so 26 bytes are the least that hold it.
    if (b.size() < 26)
        return std::nullopt;
    std::uint32_t headerSize = Le32(b, 14);
    // The 12-byte core header stores width and height as 16-bit values, side by side at 18 and 20.
    if (headerSize == 12)
        return TPictureInfo{TPictureFormat::Bmp, static_cast<int>(Le16(b, 18)),
                            static_cast<int>(Le16(b, 20))};
    auto width = static_cast<std::int32_t>(Le32(b, 18));
    auto height = static_cast<std::int32_t>(Le32(b, 22));
    // A negative height marks a top-down bitmap.
    return TPictureInfo{TPictureFormat::Bmp, width, height < 0 ? -height : height};
}

std::optional<TPictureInfo> ReadPng(const Bytes& b) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Eight signature bytes, the chunk's length and type, then width at 16 and height at 20 end at
    // byte 24.
    if (b.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), b.begin()))
        return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return std::nullopt;
    return TPictureInfo{TPictureFormat::Png, static_cast<int>(Be32(b, 16)), static_cast<int>(Be32(b, 20))};
}

// C4, C8 and CC lie in the range of the frame markers but start no frame, so they carry no picture
// size.
bool IsFrameMarker(std::uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks from segment to segment until a frame header gives the size.
std::optional<TPictureInfo> ReadJpeg(const Bytes& b) {
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD9 || at + 2 > b.size())
            return std::nullopt;
        // The length counts its own two bytes but not the marker. A segment FF E0 00 10 at offset
        // 2 has its length at 4, and the next marker is at 4 + 16 = 20.
        std::uint32_t length = Be16(b, at);
        if (IsFrameMarker(marker)) {
            // After the length come one precision byte, the height at 3 and the width at 5, hence
            // seven bytes.
            if (at + 7 > b.size())
                return std::nullopt;
            return TPictureInfo{TPictureFormat::Jpeg, static_cast<int>(Be16(b, at + 5)),
                                static_cast<int>(Be16(b, at + 3))};
        }
        if (length < 2)
            return std::nullopt;
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<TPictureInfo> ReadPictureInfo(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return ReadBmp(bytes);
    if (bytes.size() >= 8 && bytes[0] == 0x89)
        return ReadPng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return ReadJpeg(bytes);
    return std::nullopt;
}

// OnChange is not copied: the target keeps its own handler, which Assign calls.
TPicture& TPicture::operator=(const TPicture& other) {
    Assign(other);
    return *this;
}

void TPicture::Changed() {
    if (OnChange)
        OnChange();
}

void TPicture::LoadFromFile(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    std::ifstream in(native, std::ios::binary);
    if (!in)
        throw EFOpenError("Cannot open file \"" + path + "\". No such file or directory");
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw EFOpenError("Cannot open file \"" + path + "\". Read error");
    auto info = ReadPictureInfo(bytes);
    if (!info)
        throw EInvalidGraphic("Unknown picture file format: \"" + path + "\"");
    data_ = std::make_shared<const Bytes>(std::move(bytes));
    info_ = *info;
    fileName_ = path;
    Changed();
}

void TPicture::LoadFromData(std::vector<std::uint8_t> bytes) {
    auto info = ReadPictureInfo(bytes);
    if (!info)
        throw EInvalidGraphic("Unknown picture format");
    data_ = std::make_shared<const Bytes>(std::move(bytes));
    info_ = *info;
    fileName_.clear();
    Changed();
}

void TPicture::Assign(const TPicture& other) {
    if (&other == this)
        return;
    data_ = other.data_;
    info_ = other.info_;
    fileName_ = other.fileName_;
    Changed();
}

void TPicture::Clear() {
    // Clearing an empty picture raises no change.
    if (Empty())
        return;
    data_.reset();
    info_ = {};
    fileName_.clear();
    Changed();
}

void TPicture::LoadDesignPicture(const std::string& path, int width, int height) {
    try {
        LoadFromFile(path);
        // LoadFromFile has already reported the change.
        return;
    } catch (const Exception&) {
        // No drawn file here (a headless run): the size alone stands for the picture.
    }
    data_.reset();
    // With a nonzero size Empty() is false although Data() is null, so users of the bytes must
    // test the pointer.
    info_ = {TPictureFormat::None, width, height};
    fileName_.clear();
    Changed();
}

} // namespace ui
