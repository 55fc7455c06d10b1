/*
 * Builds the pieces of JSON text that the wire code joins into answers, by appending to the
 * caller's string.
 */
#include "Json.h"

#include <cstdint>
#include <cstring>

namespace pocheta::web {

void Quote(std::string &out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are copied and not taken for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string Bits(double value)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string text(16, '0');
    // The highest four bits come first: 1.0 gives "3ff0000000000000".
    for (int i = 0; i < 16; ++i)
        text[static_cast<std::size_t>(i)] = hex[(bits >> (60 - 4 * i)) & 15];
    return text;
}

} // namespace pocheta::web
