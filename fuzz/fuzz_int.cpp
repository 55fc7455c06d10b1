// Compares TryStrToInt with a separately written model of the integer text
// form on every input; any difference aborts.

#include "base/TextConvert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const std::string kDecimalDigits = "0123456789";
const std::string kHexDigits = "0123456789abcdefABCDEF";

// Zero keeps one digit: "000" gives "0" and "0012" gives "12". An empty text would give "0" as
// well, so both callers refuse it beforehand.
std::string StripLeadingZeros(const std::string &digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::optional<std::int32_t> ModelHex(const std::string &digits)
{
    if (digits.empty() || digits.find_first_not_of(kHexDigits) != std::string::npos) {
        return std::nullopt;
    }
    const std::string significant = StripLeadingZeros(digits);
    // Eight significant hex digits fill 32 bits exactly. The limit also keeps stoll from throwing
    // on a long input.
    if (significant.size() > 8) {
        return std::nullopt;
    }
    const long long bits = std::stoll(significant, nullptr, 16);
    // The digits are a two's complement bit pattern: "FFFFFFFF" is 4294967295 - 4294967296 = -1,
    // and "80000000" is -2147483648.
    return static_cast<std::int32_t>(bits >= 0x80000000LL ? bits - 0x100000000LL : bits);
}

// Needs a non-empty body, which Model provides by cutting the text at its first non-space
// character.
std::optional<std::int32_t> ModelDecimal(const std::string &body)
{
    const bool negative = body[0] == '-';
    const std::string digits = (body[0] == '+' || body[0] == '-') ? body.substr(1) : body;
    if (digits.empty() || digits.find_first_not_of(kDecimalDigits) != std::string::npos) {
        return std::nullopt;
    }
    // Compare magnitudes as digit strings of equal length.
    const std::string magnitude = StripLeadingZeros(digits);
    // The negative range reaches one further, so "-2147483648" is admitted and "2147483648" is
    // not. For strings of equal length, text order is numeric order.
    const std::string bound = negative ? "2147483648" : "2147483647";
    if (magnitude.size() > bound.size() ||
        (magnitude.size() == bound.size() && magnitude > bound)) {
        return std::nullopt;
    }
    const long long value = std::stoll(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> Model(const std::string &text)
{
    // Only leading spaces are skipped; a trailing one stays in the body and gets the text refused.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::string body = text.substr(start);
    // No body can match two of these spellings, so their order does not matter. A prefix without
    // digits is refused in ModelHex, and a sign before a prefix, as in "-$1F", falls through to
    // ModelDecimal, which refuses the "$".
    for (const std::string prefix : {"0x", "0X", "$", "x", "X"}) {
        if (body.compare(0, prefix.size(), prefix) == 0) {
            return ModelHex(body.substr(prefix.size()));
        }
    }
    return ModelDecimal(body);
}

[[noreturn]] void Fail(const char *what, const std::string &text)
{
    std::fprintf(stderr, "%s for input of %zu bytes\n", what, text.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const auto actual = pocheta::TryStrToInt(text);
    const auto expected = Model(text);
    if (actual.has_value() != expected.has_value()) {
        Fail(actual ? "TryStrToInt accepted a refused text"
                    : "TryStrToInt refused an accepted text",
             text);
    }
    if (actual) {
        if (*actual != *expected) {
            Fail("TryStrToInt read a wrong value", text);
        }
        // The value has to survive the round trip, not the spelling: "007" comes back as "7" and
        // still passes.
        if (pocheta::TryStrToInt(pocheta::IntToStr(*actual)) != actual) {
            Fail("IntToStr did not read back", text);
        }
    }
    return 0;
}
