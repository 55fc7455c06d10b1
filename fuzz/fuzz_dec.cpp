// Compares TryStrToFloat with the C library's strtod. A separately written
// matcher decides which texts the decimal text form admits and rewrites them
// into strtod's own syntax; admitted texts must give the same double bit for
// bit (strtod's overflow being "does not convert"), refused texts must be
// refused. Each input is tried with three separators.

#include "base/TextConvert.h"

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An empty text passes too, so a caller that needs at least one digit has to test for that itself.
bool OnlyDigits(const std::string &text)
{
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// The text in strtod's syntax, or nothing when the form refuses it.
std::optional<std::string> Normalise(std::string text, const std::string &separator)
{
    // Only spaces are trimmed, so a tab stays and is refused later. An empty or all-space text
    // ends here, which is what makes reading text[0] below valid.
    const auto last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        return std::nullopt;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(' '));

    std::string sign;
    if (text[0] == '+' || text[0] == '-') {
        sign = text.substr(0, 1);
        text.erase(0, 1);
    }

    const auto e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    // An "e" with nothing after it leaves the exponent empty, the same as no "e" at all, so "1e"
    // and "1e+" are admitted and read as 1.
    std::string exponent = e == std::string::npos ? "" : text.substr(e + 1);
    std::string exponentSign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        exponentSign = exponent.substr(0, 1);
        exponent.erase(0, 1);
    }
    if (!OnlyDigits(exponent)) {
        return std::nullopt;
    }

    // The split is at the first separator; a second one stays in the fraction and fails the digit
    // test. The separator's own size is skipped because it can be longer than one byte.
    const auto point = mantissa.find(separator);
    const bool hasSeparator = point != std::string::npos;
    const std::string integer = mantissa.substr(0, point);
    const std::string fraction = hasSeparator ? mantissa.substr(point + separator.size()) : "";
    // Either side of the separator may be empty, even both: "." is admitted as zero. A lone sign
    // has neither digits nor separator and is refused.
    if (!OnlyDigits(integer) || !OnlyDigits(fraction) || (integer.empty() && !hasSeparator)) {
        return std::nullopt;
    }

    // With separator ",", the text " -,5e+3 " becomes "-0.5e+3", and "7" becomes "7.".
    std::string normal = sign + (integer.empty() ? "0" : integer) + "." + fraction;
    // A sign without exponent digits is dropped, since strtod would stop in front of an incomplete
    // exponent and trip the end check in Check.
    if (!exponent.empty()) {
        normal += "e" + exponentSign + exponent;
    }
    return normal;
}

[[noreturn]] void Fail(const char *what, const std::string &text, const std::string &separator)
{
    std::fprintf(stderr, "%s for input of %zu bytes, separator \"%s\"\n", what, text.size(),
                 separator.c_str());
    std::abort();
}

void Check(const std::string &text, const std::string &separator)
{
    const auto actual = pocheta::TryStrToFloat(text, separator);
    const auto normal = Normalise(text, separator);
    if (!normal) {
        if (actual) {
            Fail("TryStrToFloat accepted a refused text", text, separator);
        }
        return;
    }

    // strtod sets errno only on a range error and never clears it, so a value left from an earlier
    // call would look like an overflow.
    errno = 0;
    char *end = nullptr;
    const double expected = std::strtod(normal->c_str(), &end);
    // ERANGE can also mean underflow. Only an infinite result counts as overflow; a tiny or zero
    // result goes on to the bit comparison.
    const bool overflow = errno == ERANGE && std::fabs(expected) == HUGE_VAL;
    if (end != normal->c_str() + normal->size()) {
        Fail("strtod stopped early: the model is wrong", text, separator);
    }
    if (overflow) {
        if (actual) {
            Fail("TryStrToFloat accepted an overflowing text", text, separator);
        }
        return;
    }
    if (!actual) {
        Fail("TryStrToFloat refused an accepted text", text, separator);
    }
    // Comparing bits rather than values tells -0.0 from 0.0, so "-0" must keep its sign.
    if (std::bit_cast<std::uint64_t>(*actual) != std::bit_cast<std::uint64_t>(expected)) {
        std::fprintf(stderr, "got %a, strtod gives %a\n", *actual, expected);
        Fail("TryStrToFloat read a wrong value", text, separator);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // strtod takes its decimal point from the locale, while Normalise writes ".".
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Check(text, ".");
    Check(text, ",");
    Check(text, "\xD9\xAB"); // U+066B ARABIC DECIMAL SEPARATOR
    if (pocheta::TryStrToFloat(text, "") != pocheta::TryStrToFloat(text, ".")) {
        Fail("an empty separator does not behave as \".\"", text, "");
    }
    return 0;
}
