/*
 * Decodes picture data into QImages and keeps both the plain and the colour-keyed form, so that
 * later calls with the same data only look them up.
 */
#include "ui/qt/picture_cache.h"

#include <map>
#include <memory>
#include <utility>

namespace ui_qt {
namespace {

QImage KeyedToAlpha(const QImage& decoded) {
    QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    // The alpha test reads decoded, because the ARGB32 copy has an alpha channel in any case. A
    // failed decode leaves here as a null image, before a pixel is read.
    if (image.isNull() || decoded.hasAlphaChannel())
        return image;
    const QRgb key = image.pixel(0, image.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return image;
}

struct Decoded {
    std::shared_ptr<const std::vector<std::uint8_t>> Bytes; // keeps the key's address unique
    QImage Plain;
    QImage Keyed;
};

} // namespace

QImage DecodePicture(const ui::TPicture& picture, bool keyColourTransparent) {
    const auto bytes = picture.Data();
    if (!bytes || bytes->empty())
        return {};
    // Pictures are loaded again and again from the same few files; keep the last few decoded.
    static std::map<const void*, Decoded> cache;
    auto found = cache.find(bytes.get());
    if (found == cache.end()) {
        // Emptied as a whole once it holds 49 entries. Images handed out earlier stay valid, as
        // QImage shares its pixels by reference count.
        if (cache.size() > 48)
            cache.clear();
        QImage plain;
        plain.loadFromData(bytes->data(), int(bytes->size()));
        const bool isBitmap = picture.Format() == ui::TPictureFormat::Bmp;
        Decoded d{bytes, plain, isBitmap ? KeyedToAlpha(plain) : plain};
        found = cache.emplace(bytes.get(), std::move(d)).first;
    }
    return keyColourTransparent ? found->second.Keyed : found->second.Plain;
}

} // namespace ui_qt
