#pragma once

#include "ui/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class TPictureFormat { None, Bmp, Png, Jpeg };

// Pixel size and format read from the first bytes of a BMP, PNG or JPEG file; empty when the bytes
// are none of these or are cut short.
struct TPictureInfo {
    TPictureFormat Format = TPictureFormat::None;
    int Width = 0;
    int Height = 0;
};
std::optional<TPictureInfo> ReadPictureInfo(const std::vector<std::uint8_t>& bytes);

// A picture held as its encoded bytes; the front end decodes them, the model needs only the size.
// Shared by TImage.Picture and the glyphs of buttons.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other) : data_(other.data_), info_(other.info_), fileName_(other.fileName_) {}
    TPicture& operator=(const TPicture& other);

    // Reads the file (relative paths against the current directory; '\' counts as '/'). A missing
    // or unreadable file raises EFOpenError, bytes of an unknown format EInvalidGraphic; either way
    // the picture keeps what it held.
    void LoadFromFile(const std::string& path);
    // Encoded picture bytes, e.g. a picture the window definition holds.
    void LoadFromData(std::vector<std::uint8_t> bytes);
    // A picture a window definition holds, named by its file and pixel size: the file's picture
    // when it can be read, else the size alone without bytes, so a definition needs no files.
    void LoadDesignPicture(const std::string& path, int width, int height);
    void Assign(const TPicture& other);
    void Clear();

    bool Empty() const { return !data_ && info_.Width == 0 && info_.Height == 0; }
    int Width() const { return info_.Width; }
    int Height() const { return info_.Height; }
    TPictureFormat Format() const { return info_.Format; }
    const std::string& FileName() const { return fileName_; }
    // The encoded bytes, shared between copies; null when empty.
    std::shared_ptr<const std::vector<std::uint8_t>> Data() const { return data_; }

    std::function<void()> OnChange;

private:
    void Changed();
    std::shared_ptr<const std::vector<std::uint8_t>> data_;
    TPictureInfo info_;
    std::string fileName_;
};

using TBitmap = TPicture;

} // namespace ui
