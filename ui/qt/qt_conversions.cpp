#include "ui/qt/qt_conversions.h"

#include "ui/text_lines.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace ui_qt {
namespace {

// Design face names (lower case) on installed faces, chosen by how close the design's own label
// sizes come out (tools/text_fit.cpp): Tahoma on fonts-wine's metric-compatible Tahoma, its
// advances unrounded by hinting as the design's widths are; Verdana on DejaVu Sans, whose
// proportions it shares; Arial on its metric-compatible Liberation Sans.
const std::map<std::string, FaceChoice>& FaceTable() {
    static const std::map<std::string, FaceChoice> table = {
        {"tahoma", {"Tahoma", QFont::Unstretched, QFont::PreferVerticalHinting}},
        {"ms sans serif", {"Tahoma", QFont::Unstretched, QFont::PreferVerticalHinting}},
        {"verdana", {"DejaVu Sans", QFont::Unstretched, QFont::PreferFullHinting}},
        {"arial", {"Liberation Sans", QFont::Unstretched, QFont::PreferVerticalHinting}},
    };
    return table;
}

// The font file as the design's measurements saw the face: with its "use typographic metrics"
// flag (bit 7 of fsSelection in the OS/2 table) cleared, so that Qt takes the line height from the
// Windows metrics, and without its embedded bitmaps (the EBLC table renamed), whose small sizes
// carry other widths and heights. fonts-wine's Tahoma has both, with typographic metrics of one em.
QByteArray AsDesignMeasuredIt(QByteArray font) {
    auto at = [&](qsizetype offset, int bytes) {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | quint8(font.at(offset + i));
        return value;
    };
    if (font.size() < 12)
        return font;
    const auto tables = qsizetype(at(4, 2));
    for (qsizetype i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
        const qsizetype entry = 12 + 16 * i;
        const auto offset = qsizetype(at(entry + 8, 4));
        if (font.mid(entry, 4) == "OS/2" && offset + 64 <= font.size())
            font[offset + 63] = char(quint8(font.at(offset + 63)) & 0x7F);
        if (font.mid(entry, 4) == "EBLC")
            font[entry] = 'x';
    }
    return font;
}

// Faces that their packages install outside fontconfig's folders (fonts-wine's Tahoma), added to
// Qt's font database once.
void AddPackagedFaces() {
    static const bool added = [] {
        for (const QString& file : TahomaFaceFiles(qEnvironmentVariable("XDG_DATA_DIRS"))) {
            QFile face(file);
            if (face.open(QIODevice::ReadOnly))
                QFontDatabase::addApplicationFontFromData(AsDesignMeasuredIt(face.readAll()));
        }
        return true;
    }();
    (void)added;
}

// Cell height (ascent plus descent) of a face per pixel of character height, measured once.
double CellPerPixel(const QFont& face) {
    static std::mutex lock;
    static std::map<QString, double> measured;
    const QString key = face.family() + QString::number(face.stretch()) + QString::number(face.bold());
    std::lock_guard guard(lock);
    const auto found = measured.find(key);
    if (found != measured.end())
        return found->second;
    QFont probe = face;
    probe.setPixelSize(100);
    const double ratio = QFontMetricsF(probe).height() / 100.0;
    measured[key] = ratio > 0 ? ratio : 1.2;
    return measured[key];
}

} // namespace

std::vector<QString> TahomaFaceFiles(const QString& dataDirs) {
    std::vector<QString> files;
    const auto add = [&](const QString& file) {
        if (std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    };
    // Where fontconfig knows a Tahoma of its own (a wine font folder added to its configuration).
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Tahoma"));
        if (FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr)) {
            if (FcFontSet* found = FcFontList(nullptr, pattern, objects)) {
                for (int i = 0; i < found->nfont; ++i) {
                    FcChar8* file = nullptr;
                    if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                        add(QString::fromUtf8(reinterpret_cast<const char*>(file)));
                }
                FcFontSetDestroy(found);
            }
            FcObjectSetDestroy(objects);
        }
        FcPatternDestroy(pattern);
    }
    // fonts-wine puts its faces in wine/fonts of a data folder (/usr/share on Debian), which
    // fontconfig does not read.
    QStringList folders = dataDirs.split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    for (const QString& folder : folders) {
        for (const char* name : {"tahoma.ttf", "tahomabd.ttf"}) {
            const QString file = folder + QStringLiteral("/wine/fonts/") + QLatin1String(name);
            if (QFile::exists(file))
                add(file);
        }
    }
    return files;
}

QColor ToQColor(ui::TColor color) {
    const int rgb = ui::ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toStdString();
}

QString ToDisplayLines(const std::string& text) {
    QStringList lines;
    for (const std::string& line : ui::SplitTextLines(text))
        lines.append(ToQString(line));
    return lines.join('\n');
}

FaceChoice FaceFor(const std::string& designName) {
    std::string name = designName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = FaceTable().find(name);
    return found != FaceTable().end()
               ? found->second
               : FaceChoice{"DejaVu Sans", QFont::Unstretched, QFont::PreferFullHinting};
}

QFont ToQFont(const ui::TFont& font) {
    return ToQFont(font, FaceFor(font.Name()));
}

QFont ToQFont(const ui::TFont& font, const FaceChoice& face) {
    AddPackagedFaces();
    QFont q(QString::fromLatin1(face.Family));
    q.setStretch(face.Stretch);
    q.setStyleHint(QFont::SansSerif);
    q.setBold(font.Style().Contains(ui::fsBold));
    q.setItalic(font.Style().Contains(ui::fsItalic));
    q.setUnderline(font.Style().Contains(ui::fsUnderline));
    q.setStrikeOut(font.Style().Contains(ui::fsStrikeOut));
    q.setHintingPreference(face.Hinting);
    const int height = font.Height();
    int pixels = height < 0 ? -height : static_cast<int>(std::lround(height / CellPerPixel(q)));
    q.setPixelSize(std::max(1, pixels));
    return q;
}

Qt::Alignment ToQtAlignment(ui::TAlignment alignment) {
    switch (alignment) {
    case ui::taCenter:
        return Qt::AlignHCenter;
    case ui::taRightJustify:
        return Qt::AlignRight;
    case ui::taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

Qt::CursorShape ToQtCursor(ui::TCursor cursor) {
    return cursor == ui::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

} // namespace ui_qt
