#include "ui/qt/qt_conversions.h"

#include "ui/text_lines.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace ui_qt {
namespace {

struct FaceChoice {
    const char* Family;
    int Stretch;
};

// Design face names (lower case) on installed faces. Tahoma is a narrow face: its texts fill
// the design's fixed boxes with DejaVu Sans' condensed face drawn a little narrower still.
const std::map<std::string, FaceChoice>& FaceTable() {
    constexpr int narrow = 82;
    static const std::map<std::string, FaceChoice> table = {
        {"tahoma", {"DejaVu Sans", narrow}},
        {"verdana", {"DejaVu Sans", QFont::Unstretched}},
        {"ms sans serif", {"DejaVu Sans", narrow}},
        {"arial", {"DejaVu Sans", narrow}},
    };
    return table;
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

QFont ToQFont(const ui::TFont& font) {
    std::string name = font.Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = FaceTable().find(name);
    const FaceChoice face =
        found != FaceTable().end() ? found->second : FaceChoice{"DejaVu Sans", QFont::Unstretched};

    QFont q(face.Family);
    q.setStretch(face.Stretch);
    q.setStyleHint(QFont::SansSerif);
    q.setBold(font.Style().Contains(ui::fsBold));
    q.setItalic(font.Style().Contains(ui::fsItalic));
    q.setUnderline(font.Style().Contains(ui::fsUnderline));
    q.setStrikeOut(font.Style().Contains(ui::fsStrikeOut));
    q.setHintingPreference(QFont::PreferFullHinting);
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
