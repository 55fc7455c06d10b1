#include "QrCode.h"

#include <qrcodegen.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pocheta {

namespace {

// The ECI assignment number of UTF-8.
constexpr long Utf8Eci = 26;

} // namespace

std::optional<QImage> QrCodeImage(const QByteArray &utf8)
{
    using qrcodegen::QrCode;
    using qrcodegen::QrSegment;
    const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    std::vector<QrSegment> segments;
    // Plain ASCII (a link) reads alike everywhere without one, and some older
    // readers show an ECI they do not know as text.
    if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte >= 0x80; }))
        segments.push_back(QrSegment::makeEci(Utf8Eci));
    segments.push_back(QrSegment::makeBytes(bytes));
    try {
        // Medium error correction at the least, raised where the same size holds more.
        const QrCode code = QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM);
        const int side = code.getSize() + 2 * QrQuietZone;
        QImage image(side, side, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        for (int y = 0; y < code.getSize(); ++y) {
            uchar *line = image.scanLine(y + QrQuietZone);
            for (int x = 0; x < code.getSize(); ++x)
                line[x + QrQuietZone] = code.getModule(x, y) ? 0 : 255;
        }
        return image;
    } catch (const qrcodegen::data_too_long &) {
        return std::nullopt;
    }
}

} // namespace pocheta
