#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pocheta {

// Integer text form: leading spaces (code 32 only), then either an optionally
// signed decimal number in the signed 32-bit range, or a hexadecimal number
// behind "$", "x", "X", "0x" or "0X" (no sign, at most 32 significant bits,
// read as two's complement). Nothing may follow the last digit.
// Returns no value for any text that does not convert.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Decimal text form: leading spaces, optional sign, digits with an optional
// decimal separator (at least one digit or the separator), optional exponent
// "e"/"E" with optional sign and possibly no digits, trailing spaces.
// The value is rounded to the nearest double; a value too large for a double
// does not convert. `decimalSeparator` is the user's regional separator (UTF-8,
// "." when the locale gives none).
std::optional<double> TryStrToFloat(std::string_view text, std::string_view decimalSeparator);

// Plain decimal text of a number: optional "-", then the digits.
std::string IntToStr(std::int64_t value);

} // namespace pocheta
