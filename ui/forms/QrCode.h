#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace pocheta {

// The quiet zone around a QR code, in modules: the standard's four.
inline constexpr int QrQuietZone = 4;

// A QR code of `utf8`, one pixel a module, black on white with the quiet zone
// around it; nothing when the text is too long for any QR code. Text beyond
// ASCII is marked as UTF-8 (an ECI), so that a reader does not take it for
// Shift-JIS or Latin-1.
std::optional<QImage> QrCodeImage(const QByteArray &utf8);

} // namespace pocheta
