#pragma once

#include <QString>

#include <string_view>

namespace pocheta {

// The core's UTF-8 text as the toolkit holds it.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace pocheta
