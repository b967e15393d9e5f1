/*
 * Checks how picture sizes are read from file headers and how controls react to loaded pictures.
 * Small builders put together headers in memory with just the fields needed for format and size,
 * and no pixel data. Those bytes go straight to the reader, into a picture, or through a temporary
 * directory when file paths and errors are the subject. That directory lives for one test, from
 * SetUp to TearDown.
 */
#include "ui_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the lowest byte first, as BMP requires: 40 becomes 28 00 00 00 in hex. There is no bounds
// check, so at + 4 must not exceed the size of b.
void Le32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// 54 bytes are the 14-byte file header plus the 40-byte info header, whose own size stands at
// offset 14. A negative height keeps its bit pattern through the cast, so -351 is stored as
// FFFFFEA1, which marks rows stored from the top down.
Bytes Bmp(std::int32_t width, std::int32_t height) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Le32(b, 14, 40);
    Le32(b, 18, static_cast<std::uint32_t>(width));
    Le32(b, 22, static_cast<std::uint32_t>(height));
    return b;
}

// Signature, then an IHDR chunk with a length of 13. Unlike BMP, PNG stores numbers with the
// highest byte first, hence the loop running downwards.
Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int i = 3; i >= 0; --i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    // 8 bytes of signature and 25 of chunk make 33. The fields after the size, checksum included,
    // stay zero.
    b.resize(33, 0);
    return b;
}

Bytes Jpeg(std::uint16_t width, std::uint16_t height) {
    // Start, an application segment of 16 bytes, then a baseline frame header, all in one block:
    // GCC 12 at -O3 takes an insert of one vector into another for an overrun (-Warray-bounds).
    Bytes b(6 + 14 + 9 + 10, 0);
    // The segment length of 0x0010 includes its own two bytes. Counted from offset 4, the segment
    // therefore ends at 20, where the frame header is copied.
    const std::uint8_t start[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    // Height comes before width here, the reverse of the parameter order. The length of 0x11
    // covers the last 7 of these bytes and the 10 zero bytes left at the end of the block.
    const std::uint8_t frame[] = {0xFF,
                                  0xC0,
                                  0x00,
                                  0x11,
                                  0x08,
                                  static_cast<std::uint8_t>(height >> 8),
                                  static_cast<std::uint8_t>(height),
                                  static_cast<std::uint8_t>(width >> 8),
                                  static_cast<std::uint8_t>(width)};
    std::copy(std::begin(start), std::end(start), b.begin());
    std::copy(std::begin(frame), std::end(frame), b.begin() + 20);
    return b;
}

class PictureFiles : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The test name is part of the path so that tests of one run do not share files.
        dir = std::filesystem::temp_directory_path() /
              ("ui_pictures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "image");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        UiTest::TearDown();
    }
    // Binary mode matters: the PNG signature contains line-end bytes that text mode may translate.
    // The stream closes on return, so the file is complete when the caller gets the path.
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    }
    std::filesystem::path dir;
};

} // namespace

TEST(PictureInfoTest, SizesFromTheHeaders) {
    struct Case {
        Bytes Data;
        ui::TPictureFormat Format;
        int Width;
        int Height;
    };
    const Case cases[] = {
        {Bmp(55, 55), ui::TPictureFormat::Bmp, 55, 55},
        {Bmp(7, -351), ui::TPictureFormat::Bmp, 7, 351}, // stored top-down
        {Png(47, 350), ui::TPictureFormat::Png, 47, 350},
        {Jpeg(1236, 353), ui::TPictureFormat::Jpeg, 1236, 353},
    };
    for (const auto& c : cases) {
        auto info = ui::ReadPictureInfo(c.Data);
        // Must be an ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Format, c.Format);
        EXPECT_EQ(info->Width, c.Width);
        EXPECT_EQ(info->Height, c.Height);
    }
    // Three ways to get no result: a BMP cut off before its size fields, a JPEG that ends without
    // a frame header, and a signature that is none of the three formats.
    EXPECT_FALSE(ui::ReadPictureInfo(Bytes{'B', 'M', 0}));
    EXPECT_FALSE(ui::ReadPictureInfo(Bytes{0xFF, 0xD8, 0xFF, 0xD9}));
    EXPECT_FALSE(ui::ReadPictureInfo(Bytes{'G', 'I', 'F', '8'}));
}

TEST_F(PictureFiles, LoadFromFileWithBackslashesAndErrors) {
    Write("image/28flag_en.bmp", Bmp(55, 55));
    Write("image/bad.png", Bytes{'n', 'o', 'p', 'e'});
    ui::TForm form(nullptr);
    auto* sbtLang = new ui::TsSpeedButton(&form);
    // Built with backslashes although the files were written with forward slashes, so the loader
    // must accept either. FileName still returns the path exactly as it was passed.
    std::string base = dir.string() + "\\image\\";
    sbtLang->Glyph().LoadFromFile(base + "28flag_en.bmp");
    EXPECT_EQ(sbtLang->Glyph().Width(), 55);
    // A missing file and unreadable content raise different exceptions, so callers can tell them
    // apart.
    EXPECT_THROW(sbtLang->Glyph().LoadFromFile(base + "missing.bmp"), ui::EFOpenError);
    EXPECT_THROW(sbtLang->Glyph().LoadFromFile(base + "bad.png"), ui::EInvalidGraphic);
    // A failed load keeps what the picture held.
    EXPECT_EQ(sbtLang->Glyph().Height(), 55);
    EXPECT_EQ(sbtLang->Glyph().FileName(), base + "28flag_en.bmp");
}

TEST_F(PictureFiles, SelfSizingImageTakesThePictureSize) {
    std::string path = Write("scale.png", Png(7, 351));
    ui::TForm form(nullptr);
    auto* image = new ui::TImage(&form);
    image->SetBounds(254, 80, 10, 10);
    // Switched on before loading, so it is the load that changes 10 x 10 to 7 x 351. The top left
    // corner stays.
    image->SetAutoSize(true);
    image->Picture().LoadFromFile(path);
    EXPECT_EQ(image->Left(), 254);
    EXPECT_EQ(image->Width(), 7);
    EXPECT_EQ(image->Height(), 351);
    auto* stretched = new ui::TImage(&form);
    stretched->SetBounds(899, 2, 115, 40);
    // The opposite case: stretching leaves the control at its own 115 pixels, while the picture
    // still reports its true width of 1236.
    stretched->SetStretch(true);
    stretched->Picture().LoadFromData(Jpeg(1236, 353));
    EXPECT_EQ(stretched->Width(), 115);
    EXPECT_EQ(stretched->Picture().Width(), 1236);
}
