// The files the build draws into the run folder: names, formats and sizes the program relies on.
#include "design_pictures.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drawing text needs the application object.
class GuiEnvironment : public testing::Environment {
public:
    // Built here and not as a plain member, because the environment object itself is created
    // during static initialization, before main has started.
    void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
    // Destroys the application while main is still running, not among the static destructors.
    void TearDown() override { app_.reset(); }

private:
    // QGuiApplication takes argc by reference and goes on using argv, so both are members declared
    // before app_ and outlive it.
    int argc_ = 1;
    char name_[16] = "generated_files";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
// The initializer registers the environment before RUN_ALL_TESTS; the pointer is not used again.
// GoogleTest owns the object and deletes it.
const auto* const guiEnvironment = testing::AddGlobalTestEnvironment(new GuiEnvironment);

QString RunFile(const QString& relative) {
    return QString(ORVALE_RUN_DIR) + "/" + relative;
}

// A file that can't be opened gives the same empty array as an empty file; callers tell by their
// size assertion.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Path is relative to the run folder, and Format is the lower-case name QImageReader reports.
struct PictureCase {
    const char* Path;
    const char* Format;
    int Width;
    int Height;
};

class GeneratedPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(GeneratedPicture, HasFormatAndSize) {
    const auto& c = GetParam();
    QImageReader reader(RunFile(c.Path));
    ASSERT_TRUE(reader.canRead()) << c.Path;
    EXPECT_EQ(reader.format(), QByteArray(c.Format)) << c.Path;
    EXPECT_EQ(reader.size(), QSize(c.Width, c.Height)) << c.Path;
    // size() can be answered from the header alone; only read() shows that the pixel data decodes
    // too.
    EXPECT_FALSE(reader.read().isNull()) << c.Path;
}

INSTANTIATE_TEST_SUITE_P(RunFolder, GeneratedPicture,
                         testing::Values(PictureCase{"image/28flag_russia.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_great_britain.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_germany.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_france.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_spain.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_portugal.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_china.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28flag_south_korea.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28music_on.bmp", "bmp", 28, 28},
                                         PictureCase{"image/28music_off.bmp", "bmp", 28, 28},
                                         PictureCase{"image/scale_pixel_black.png", "png", 7, 351}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             // GoogleTest needs unique test names made of letters, digits and
                             // underscores. "image/28flag_russia.bmp" becomes "f28flag_russia";
                             // two paths with the same base name would clash.
                             std::string name = QFileInfo(info.param.Path).completeBaseName().toStdString();
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return "f" + name;
                         });

TEST(GeneratedFiles, ScaleDotsAreBlackOnTransparent) {
    const QImage dots(RunFile("image/scale_pixel_black.png"));
    // A missing file loads as a null image, which has no alpha channel, so the test stops here.
    ASSERT_TRUE(dots.hasAlphaChannel());
    // Half-transparent pixels go into neither count.
    int opaque = 0, clear = 0;
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x) {
            const QColor c = dots.pixelColor(x, y);
            if (c.alpha() == 0)
                ++clear;
            else if (c.alpha() == 255) {
                ++opaque;
                // Lightness runs from 0 to 255, so near-black passes as well as pure black.
                EXPECT_LT(c.lightness(), 40);
            }
        }
    EXPECT_GT(opaque, 31); // at least one dot per tenth of a volt
    EXPECT_GT(clear, opaque);
}

TEST(GeneratedFiles, AlarmIsShortPcmWave) {
    const QByteArray wave = ReadAll(RunFile("Alarm1.wav"));
    // The fixed offsets below reach byte 43, so a shorter or missing file must stop the test here.
    ASSERT_GE(wave.size(), 44);
    EXPECT_EQ(wave.left(4), "RIFF");
    EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
    // Without the cast, bytes from 0x80 up would be sign-extended where char is signed.
    const auto byte = [&](int at) { return quint32(static_cast<unsigned char>(wave.at(at))); };
    // WAVE numbers are little-endian: the bytes 0x40 0x1F give 0x1F40, which is 8000.
    const auto u16 = [&](int at) { return byte(at) | byte(at + 1) << 8; };
    const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    // The RIFF size leaves out its own first 8 bytes: a file of 8044 bytes stores 8036.
    EXPECT_EQ(u32(4), quint32(wave.size() - 8));
    EXPECT_EQ(u16(20), 1u); // PCM
    const quint32 rate = u32(24), byteRate = u32(28);
    EXPECT_GE(rate, 8000u);
    // Offset 22 holds the channels and 34 the bits per sample: 8000 Hz, one channel and 16 bits
    // give 16000 bytes a second.
    EXPECT_EQ(byteRate, rate * u16(22) * u16(34) / 8);
    EXPECT_EQ(wave.mid(36, 4), "data");
    const quint32 dataBytes = u32(40);
    // The samples must run to the end of the file, with no chunk after them.
    EXPECT_EQ(dataBytes + 44, quint32(wave.size()));
    // The cast keeps the fraction: 8000 bytes at 16000 a second last 0.5 s, where integer division
    // would give 0.
    const double seconds = double(dataBytes) / byteRate;
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 1.0);
}

TEST(GeneratedFiles, ManualIsPdf) {
    const QByteArray pdf = ReadAll(RunFile("ENG.pdf"));
    ASSERT_GT(pdf.size(), 2000);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Trimming allows for a line end after the marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // The space between the two names is optional in PDF, so both spellings count.
    EXPECT_TRUE(pdf.contains("/Type /Page") || pdf.contains("/Type/Page"));
}

// Every picture of the window definitions' list exists at exactly its listed size, in the format
// its name says; pictures that size their control to themselves depend on it.
TEST(GeneratedFiles, DesignPicturesMatchTheirList) {
    const QString manifest = QString(ORVALE_SOURCE_DIR) + "/forms/design_pictures.txt";
    if (!QFile::exists(manifest))
        GTEST_SKIP() << "no picture list of the window definitions yet";
    QString error;
    const auto pictures = assets::ReadDesignPictures(manifest, error);
    // The list is dereferenced below, so a failed read must end the test here, with the reader's
    // message.
    ASSERT_TRUE(pictures) << error.toStdString();
    for (const auto& picture : *pictures) {
        QImageReader reader(RunFile(picture.Path));
        ASSERT_TRUE(reader.canRead()) << picture.Path.toStdString();
        // Qt names the format "jpeg" even for a .jpg file; other suffixes are compared as they
        // stand.
        const QString suffix = picture.Path.section('.', -1).toLower();
        EXPECT_EQ(reader.format(), suffix == "jpg" ? QByteArray("jpeg") : suffix.toLatin1())
            << picture.Path.toStdString();
        EXPECT_EQ(reader.size(), picture.Size) << picture.Path.toStdString();
    }
}

TEST(DesignPictureList, RejectsMalformedLines) {
    // In turn: missing fields, a width that is no number, a zero width, a path climbing out of the
    // folder, and an absolute path.
    const char* bad[] = {"image/design/a.png 10\n", "image/design/a.png x 10 logo\n",
                         "image/design/a.png 0 10 logo\n", "../a.png 10 10 logo\n",
                         "/tmp/a.png 10 10 logo\n"};
    QTemporaryDir dir;
    for (const char* line : bad) {
        QFile file(dir.filePath("list.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The comment and the blank line are accepted but still counted, so the bad line is number
        // 3 and the error must contain ":3:".
        file.write(QByteArray("# pictures\n\n") + line);
        file.close();
        QString error;
        EXPECT_FALSE(assets::ReadDesignPictures(file.fileName(), error)) << line;
        EXPECT_TRUE(error.contains(":3:")) << error.toStdString();
    }
}

TEST(DesignPictureList, DrawsEachSubjectAtItsSize) {
    // The last subject matches none of the others and must still give a picture of the asked size.
    const assets::DesignPicture cases[] = {{"image/design/logo.jpg", {1236, 353}, "the maker's logo"},
                                           {"image/design/scale.png", {47, 350}, "a vertical scale"},
                                           {"image/design/dots.png", {7, 351}, "a column of dots"},
                                           {"image/design/plus.bmp", {24, 24}, "a plus sign"},
                                           {"image/design/odd.png", {3, 5}, "something else"}};
    for (const auto& c : cases) {
        const QImage picture = assets::DrawDesignPicture(c);
        EXPECT_EQ(picture.size(), c.Size) << c.Path.toStdString();
    }
}

} // namespace
