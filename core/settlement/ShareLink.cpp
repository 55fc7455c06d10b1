/*
 * Builds the fragment of a share link from a sheet, as name=value pairs joined by "&".
 * ShareLinkFragment gathers the raw texts first, passing over rows that still hold their start
 * values, then checks each value with FitsAField before AppendEncoded escapes it. One value that
 * fails the check, or a finished fragment longer than LinkLength, gives no link at all, not a
 * shortened one.
 */
#include "ShareLink.h"

#include "base/TextConvert.h"
#include "roles/RolePresets.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace pocheta {

namespace {

// A row that is as the window starts it is left out of the link.
bool AsItStarts(const LinkRow &row, int number)
{
    // The texts are compared as typed, not as numbers: a multiplier of "0" or "0.00" differs from
    // "0.0", so its row goes into the link.
    return row.Role == RoleList(number).front() && row.Multiplier == "0.0" &&
           row.HeadCount == "0" && !row.Excluded && row.Payment == "0";
}

// Whether `text` is UTF-8 within a field's limits: at most LinkFieldLength
// UTF-16 code units (what the page counts) and no control character.
bool FitsAField(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            length = 2;
            point = lead & 0x1fU;
        } else if (lead >= 0xe0 && lead < 0xf0) {
            length = 3;
            point = lead & 0x0fU;
        } else if (lead >= 0xf0 && lead < 0xf5) {
            length = 4;
            point = lead & 0x07U;
        } else {
            return false;
        }
        // Must come before the loop below, which reads up to text[i + length - 1].
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0U) != 0x80)
                return false;
            point = (point << 6U) | (next & 0x3fU);
        }
        // Overlong forms, surrogates and points past U+10FFFF are no UTF-8.
        static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, the bytes e0 80 80 decode to 0, below the 0x800 that a three-byte form must
        // reach.
        if (point < least[length] || (point >= 0xd800 && point < 0xe000) || point > 0x10ffff)
            return false;
        if (point < 0x20 || (point >= 0x7f && point < 0xa0))
            return false;
        // UTF-16 writes points from U+10000 up as a surrogate pair, hence two units.
        units += point >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units <= LinkFieldLength;
}

// application/x-www-form-urlencoded, byte by byte, as a browser writes it.
void AppendEncoded(std::string &out, std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= 'a' && byte <= 'z') || byte == '*' || byte == '-' ||
                           byte == '.' || byte == '_';
        if (plain) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            // A typed "+" becomes "%2B", which keeps it apart from the "+" that stands for a
            // space.
            out += '%';
            out += digits[byte >> 4U];
            out += digits[byte & 15U];
        }
    }
}

} // namespace

std::optional<std::string> ShareLinkFragment(const LinkSheet &sheet)
{
    std::vector<std::pair<std::string, std::string>> params{
        {"v", "1"}, {"b", sheet.Bill}, {"r", IntToStr(sheet.RoundingIndex)}};
    for (int number = 1; number <= RowCount; ++number) {
        const LinkRow &row = sheet.Rows[static_cast<std::size_t>(number - 1)];
        if (AsItStarts(row, number))
            continue;
        const std::string n = IntToStr(number);
        params.emplace_back("c" + n, row.Role);
        params.emplace_back("x" + n, row.Multiplier);
        params.emplace_back("s" + n, row.HeadCount);
        // The exclusion and the payment are written only when they differ from the start state,
        // even in a row that is listed.
        if (row.Excluded)
            params.emplace_back("e" + n, "1");
        if (row.Payment != "0")
            params.emplace_back("p" + n, row.Payment);
    }
    std::string fragment;
    for (const auto &[name, value] : params) {
        if (!FitsAField(value))
            return std::nullopt;
        if (!fragment.empty())
            fragment += '&';
        fragment += name + '=';
        AppendEncoded(fragment, value);
    }
    // Measured after encoding, where one byte can take three characters: "円" is three bytes and
    // becomes "%E5%86%86", nine characters.
    if (fragment.size() > LinkLength)
        return std::nullopt;
    return fragment;
}

} // namespace pocheta
