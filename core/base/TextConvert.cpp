#include "base/TextConvert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <version>

// Standard libraries without floating-point std::from_chars (the WebAssembly
// build's) read the normalised text with strtod instead; the text is plain
// ASCII and such a runtime always stays in the C locale.
#if !defined(__cpp_lib_to_chars)
#include <cstdlib>
#endif

namespace pocheta {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c)
{
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsDigit);
}

std::string_view SkipLeadingSpaces(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

std::string_view TakeDigits(std::string_view &text)
{
    const auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
    const auto count = static_cast<std::size_t>(end - text.begin());
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

std::optional<std::int32_t> ReadHexDigits(std::string_view digits)
{
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigitValue(c) >= 0; })) {
        return std::nullopt;
    }
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char c : digits) {
        bits = bits << 4 | static_cast<std::uint32_t>(HexDigitValue(c));
    }
    // Two's complement: $FFFFFFFF is -1 (modular conversion since C++20).
    return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> ReadDecimalDigits(std::string_view digits, bool negative)
{
    if (digits.empty() || !AllDigits(digits)) {
        return std::nullopt;
    }
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (!negative && magnitude == limit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Exponent digits beyond this only push the value further past the double
// range; saturating keeps the arithmetic below well inside 64 bits.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000'000;

std::int64_t ReadSaturatedExponent(std::string_view digits)
{
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= kExponentCap / 10) {
            return kExponentCap;
        }
    }
    return value;
}

// The exact decimal expansion of any rounding boundary between doubles, the
// overflow and underflow thresholds included, has at most 768 significant
// digits, so digits past this many can be folded into one nonzero sticky digit
// without changing the rounded result.
constexpr std::size_t kMaxSignificantDigits = 800;

// Decimal number split into its parts; the digits of the integer and fraction
// parts are kept apart so that no copy of a long text is needed.
struct DecimalParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;
};

std::optional<DecimalParts> SplitDecimal(std::string_view text, std::string_view separator)
{
    DecimalParts parts;
    text = SkipLeadingSpaces(text);
    if (text.starts_with('+') || text.starts_with('-')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    parts.integerDigits = TakeDigits(text);
    bool hasSeparator = false;
    if (text.starts_with(separator)) {
        hasSeparator = true;
        text.remove_prefix(separator.size());
        parts.fractionDigits = TakeDigits(text);
    }
    if (parts.integerDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (text.starts_with('e') || text.starts_with('E')) {
        text.remove_prefix(1);
        bool negativeExponent = false;
        if (text.starts_with('+') || text.starts_with('-')) {
            negativeExponent = text.front() == '-';
            text.remove_prefix(1);
        }
        const std::int64_t exponent = ReadSaturatedExponent(TakeDigits(text));
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    if (text.find_first_not_of(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    return parts;
}

// Reads the normalised text "[-]0.<digits>e<scale>" between `first` and `last`.
std::optional<double> ReadNormalised(char *first, char *last, [[maybe_unused]] std::int64_t scale,
                                     double zero)
{
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Either past the largest double or below half the smallest one.
        if (scale > 0) {
            return std::nullopt;
        }
        return zero;
    }
    if (ec != std::errc{} || ptr != last) {
        return std::nullopt;
    }
    return value;
#else
    // strtod rounds correctly too, but flags every inexact subnormal as a range
    // error; only the value itself tells an overflow or a flush to zero apart.
    // The text is followed by room in its buffer for the end mark.
    *last = '\0';
    char *end = nullptr;
    const double value = std::strtod(first, &end);
    if (end != last) {
        return std::nullopt;
    }
    if (std::isinf(value)) {
        return std::nullopt;
    }
    if (value == 0.0) {
        return zero;
    }
    return value;
#endif
}

std::optional<double> DecimalPartsToDouble(const DecimalParts &parts)
{
    const double zero = parts.negative ? -0.0 : 0.0;
    const std::string_view intPart = parts.integerDigits;
    const std::string_view fracPart = parts.fractionDigits;
    const std::size_t total = intPart.size() + fracPart.size();
    const auto digitAt = [&](std::size_t i) {
        return i < intPart.size() ? intPart[i] : fracPart[i - intPart.size()];
    };

    std::size_t first = 0;
    while (first < total && digitAt(first) == '0') {
        ++first;
    }
    if (first == total) {
        return zero; // whatever the exponent
    }
    std::size_t last = total - 1;
    while (digitAt(last) == '0') {
        --last;
    }

    // value = 0.<significant digits> * 10^scale
    const auto pointShift =
        static_cast<std::int64_t>(intPart.size()) - static_cast<std::int64_t>(first);
    const std::int64_t scale = std::clamp(pointShift, -kExponentCap, kExponentCap) + parts.exponent;
    if (scale > 400) {
        return std::nullopt;
    }
    if (scale < -400) {
        return zero;
    }

    std::array<char, kMaxSignificantDigits + 16> buffer{};
    char *out = buffer.data();
    if (parts.negative) {
        *out++ = '-';
    }
    *out++ = '0';
    *out++ = '.';
    const std::size_t significant = last - first + 1;
    const std::size_t kept = std::min(significant, kMaxSignificantDigits);
    for (std::size_t i = 0; i < kept; ++i) {
        *out++ = digitAt(first + i);
    }
    if (kept < significant) {
        *out++ = '1'; // stands for the dropped digits, which end in a nonzero one
    }
    *out++ = 'e';
    out = std::to_chars(out, buffer.data() + buffer.size(), scale).ptr;

    return ReadNormalised(buffer.data(), out, scale, zero);
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    text = SkipLeadingSpaces(text);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return ReadHexDigits(text.substr(2));
    }
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return ReadHexDigits(text.substr(1));
    }
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return ReadDecimalDigits(text, negative);
}

std::optional<double> TryStrToFloat(std::string_view text, std::string_view decimalSeparator)
{
    // An empty separator would match everywhere and let an empty text read as 0.
    if (decimalSeparator.empty()) {
        decimalSeparator = ".";
    }
    const auto parts = SplitDecimal(text, decimalSeparator);
    if (!parts) {
        return std::nullopt;
    }
    return DecimalPartsToDouble(*parts);
}

std::string IntToStr(std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace pocheta
