// Writes the sheets that the native and the WebAssembly core must answer alike,
// and prints the native core's answer to each, one line per sheet: the label and
// the answer as the binding writes it (the same code, web/wire/). The Node driver
// (diff_wasm.js) reads the same sheets file, asks the WebAssembly core through the
// page's own core.js and prints the binding's answers, so the two outputs must be
// identical byte for byte.
//
// Usage: web_diff_native <sheets-out> <random-sheets> <random-decimals> <seed>
//                        [<press corpus dir> <dec corpus dir> <int corpus dir>]
//
// A sheets line is a label and the request fields, each in hex ("-" when empty):
// "P" a press, its fields as name=hex in the request's order; "D" a decimal text and
// its separator; "I" an integer text; then, in decimal, "R" a role change's row and
// item index; and, with no fields, "F" the facts and "L" the role lists. The answers
// that are JSON the Node driver prints as the page reads them, parsed and written back
// (JSON.stringify), which gives the binding's bytes only when those are well-formed
// JSON of the one form the wire library writes.

#include "PressLayout.h"
#include "base/TextConvert.h"
#include "roles/RolePresets.h"
#include "wire/FactsWire.h"
#include "wire/PressWire.h"
#include "wire/RoleWire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace pocheta;
using namespace pocheta::web;

namespace {

// An empty text becomes "-" so that the field still takes up a place on a line divided by spaces.
// Hex also keeps spaces and line feeds inside a text from breaking the line.
std::string Hex(const std::string &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    if (bytes.empty())
        return "-";
    std::string out;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE5 is negative, and shifting it would index
        // outside the digits. As unsigned it gives "e5".
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

using Sheet = PressRequest;

// Names and order come from WritePressRequest, so the line follows the order the binding expects.
// Rounding index 1 and role index 0 begin it as "P r=31 i=30".
std::string Request(const std::string &label, const Sheet &press)
{
    std::string line = label + " P";
    for (const auto &[name, text] : WritePressRequest(press))
        line += " " + name + "=" + Hex(text);
    return line;
}

// Role box texts: the picked item's text where the index names one, else typed text. The
// typed ones hold what the answer's strings must escape, or carry as they are: "\\" (the yen
// key on many Japanese keyboards), a "\\" that would read as an escape if left bare, quotes,
// control characters, characters beyond the BMP, and bytes that are not UTF-8 (the page
// never sends them: its encoder turns a lone surrogate into U+FFFD).
void SetRoleTexts(Sheet &press, std::mt19937_64 &rng)
{
    static const char *const typed[] = {"幹事",     "",         "ゲスト｜客",   "男の人 ",
                                        "\\",       "a\\b",     "\\u0041",      "C:\\new\\",
                                        "\"",       "\"社長\"", "タブ\t改行\n", "\x01\x1f\x7f",
                                        "\b\f\r",   "🍣さん",    "\u2028\u2029", "\xed\xa0\x80",
                                        "\xff幹事", "\xe3\x81", "\xf0\x9f\x8d", "</script>"};
    for (int row = 1; row <= RowCount; ++row) {
        const auto &list = RoleList(row);
        std::string &text = press.Sheet.RoleText[static_cast<std::size_t>(row - 1)];
        if (row == 1 && press.RoleIndex1 >= 0 && press.RoleIndex1 < static_cast<int>(list.size())) {
            text = list[static_cast<std::size_t>(press.RoleIndex1)];
        } else if (row == 1 || rng() % 8 == 0) {
            text = typed[rng() % std::size(typed)];
        } else {
            text = list[rng() % list.size()];
        }
    }
}

// A press of the fuzz corpus, with role box texts drawn as for the random sheets.
Sheet PressFromFuzzInput(const std::string &data, std::mt19937_64 &rng)
{
    FuzzPress fuzz =
        ReadFuzzPress(reinterpret_cast<const std::uint8_t *>(data.data()), data.size());
    Sheet press{fuzz.RoundingIndex, fuzz.RoleIndex1, std::move(fuzz.Sheet)};
    // The role texts use up random numbers, so a corpus press depends on the seed and on every
    // draw made before it, not on its file alone.
    SetRoleTexts(press, rng);
    return press;
}

// Both ends are included, and low must not exceed high. The standard leaves the distribution's
// method to the library, so one seed may give other sheets elsewhere; the sheets file carries the
// texts themselves.
std::int64_t Uniform(std::mt19937_64 &rng, std::int64_t low, std::int64_t high)
{
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
}

// The list must not be empty, or the range would run from 0 to -1.
std::string Pick(std::mt19937_64 &rng, const std::vector<std::string> &choices)
{
    return choices[static_cast<std::size_t>(Uniform(rng, 0, std::ssize(choices) - 1))];
}

// Writes the value plainly in 37 of 40 cases, half of them after one space. The other three cases
// are an odd text that ignores the value, a "$" hex form and a form with leading zeros.
std::string IntegerText(std::mt19937_64 &rng, std::int64_t value)
{
    static const std::vector<std::string> odd = {
        "",           " ",   "abc",  "1 ",   " 7",    "+",          "-",           "$",
        "0x",         "$1G", "１０", "1.5",  "1,000", "2147483648", "-2147483649", "$FFFFFFFF",
        "0X7fffffff", "x10", "-0",   "+000", "\t5"};
    switch (Uniform(rng, 0, 39)) {
    case 0:
        return Pick(rng, odd);
    case 1: {
        char hex[24];
        // Narrowing to 32 bits first gives negative values their two's complement form of at most
        // eight digits: -1 becomes "$FFFFFFFF".
        std::snprintf(hex, sizeof hex, "$%llX",
                      static_cast<unsigned long long>(static_cast<std::uint32_t>(value)));
        return hex;
    }
    case 2:
        return "00" + std::to_string(value);
    default:
        return std::string(static_cast<std::size_t>(Uniform(rng, 0, 1)), ' ') +
               std::to_string(value);
    }
}

// Mixes ranges of different size so that small amounts are not drowned by the full 32-bit range.
// The default takes two of the seven draws, so the edge values come up more often than any single
// range.
std::int64_t Amount(std::mt19937_64 &rng)
{
    constexpr std::int64_t min = std::numeric_limits<std::int32_t>::min();
    switch (Uniform(rng, 0, 6)) {
    case 0:
        return Uniform(rng, 1, 100);
    case 1:
        return Uniform(rng, 1, 100000);
    case 2:
        return Uniform(rng, 1, 5000000);
    case 3:
        return Uniform(rng, -5000000, 0);
    case 4:
        return Uniform(rng, min, std::numeric_limits<std::int32_t>::max());
    default: {
        const std::vector<std::int64_t> edges = {0, 1, -1, 5000000, 5000001, min, min + 1};
        return edges[static_cast<std::size_t>(Uniform(rng, 0, std::ssize(edges) - 1))];
    }
    }
}

// The odd texts ignore the separator, so some sheets hold a "." where the sheet's separator is a
// comma, or the reverse.
std::string MultiplierText(std::mt19937_64 &rng, const std::string &separator)
{
    static const std::vector<std::string> odd = {
        "",    "abc",    "1..0",    "inf",  "nan",  "0x10",  "1e",     "1e+",
        ".",   "-",      "20.0001", "20",   "-0.0", "1e400", "1e-400", "２",
        " 1 ", "1,5",    "1.5",     "0.05", "0.7",  "0.3",   "1.2",    "9.99999999999999999999e0",
        "2e1", "200e-1", "-1"};
    if (Uniform(rng, 0, 30) == 0)
        return Pick(rng, odd);
    // Counts in thousandths to stay clear of floating point: a third of the draws lie from 0.000
    // to 0.099, the rest are whole tenths from 0.0 to 20.0.
    const std::int64_t thousandths =
        Uniform(rng, 0, 2) == 0 ? Uniform(rng, 0, 99) : Uniform(rng, 0, 200) * 100;
    std::string text = std::to_string(thousandths / 1000) + separator;
    // Adding 1000 and dropping the first digit keeps the leading zeros: 37 becomes "1037", then
    // "037", and the text "0.037". For 1500 the fraction "500" is cut to one digit, giving "1.5".
    const std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
    return text + (thousandths % 100 != 0 ? fraction : fraction.substr(0, 1));
}

// The order of the draws is part of the result: a draw added, removed or moved changes every later
// sheet of the same seed.
Sheet RandomPress(std::mt19937_64 &rng)
{
    Sheet press;
    SheetTexts &s = press.Sheet;
    s.DecimalSeparator = Uniform(rng, 0, 4) == 0 ? "," : ".";
    // The range starts below zero so that negative indexes are tried as well.
    press.RoundingIndex = static_cast<int>(Uniform(rng, -2, 6));
    // A third of the presses pick item 1 outright, since a uniform draw over the 19 indexes would
    // seldom reach it.
    const bool contribution = Uniform(rng, 0, 2) == 0;
    press.RoleIndex1 = contribution ? 1 : static_cast<int>(Uniform(rng, -1, 17));
    s.Bill = IntegerText(rng, Amount(rng));
    if (Uniform(rng, 0, 9) == 0)
        s.Bill = " \t" + s.Bill + "\n ";
    for (std::size_t row = 0; row < RowCount; ++row) {
        s.Multiplier[row] = MultiplierText(rng, s.DecimalSeparator);
        // A quarter of the head counts are 0. Of the others about one in 31 comes from -5 to 200,
        // which allows negative counts, and the rest lie from 1 to 100.
        s.HeadCount[row] = IntegerText(rng, Uniform(rng, 0, 3) == 0    ? 0
                                            : Uniform(rng, 0, 30) == 0 ? Uniform(rng, -5, 200)
                                                                       : Uniform(rng, 1, 100));
        s.Checked[row] = Uniform(rng, 0, 3) == 0;
    }
    // One in four of these presses keeps its random multiplier and head count, so texts the entry
    // would not have written are compared too.
    if (press.RoleIndex1 == 1 && Uniform(rng, 0, 3) != 0) {
        // What the contribution entry writes and locks.
        s.Multiplier[0] = "1.0";
        s.HeadCount[0] = "0";
    }
    s.Contribution = IntegerText(rng, Amount(rng));
    // Must follow the choice of RoleIndex1, which decides row 1's text.
    SetRoleTexts(press, rng);
    return press;
}

// Decimal texts around the hard cases of correct rounding: long digit strings,
// exact halfway points between doubles, the ends of the range.
std::string RandomDecimal(std::mt19937_64 &rng)
{
    std::string text;
    switch (Uniform(rng, 0, 3)) {
    case 0: {
        // The exact midpoint of two neighbouring doubles, possibly nudged off it.
        std::uint64_t bits = rng();
        // Clears the sign bit, so the exponent test below sees the eleven exponent bits alone.
        bits &= ~(std::uint64_t{1} << 63);
        // An exponent of all ones means infinity or NaN. Flipping bit 62 turns 0x7ff into 0x3ff,
        // which is a finite number.
        if ((bits >> 52) == 0x7ff)
            bits ^= std::uint64_t{1} << 62;
        double low = 0;
        std::memcpy(&low, &bits, sizeof low);
        const double high = std::nextafter(low, std::numeric_limits<double>::infinity());
        // The midpoint needs one bit more than a double's 53, so this relies on a wider long
        // double; with an equal width the sum would round to a neighbour.
        const long double middle =
            (static_cast<long double>(low) + static_cast<long double>(high)) / 2;
        std::vector<char> buffer(1200);
        // A double needs at most 767 significant digits and its midpoint hardly more, so the 781
        // written here give it exactly. The text fits the 1200 bytes with room to spare.
        std::snprintf(buffer.data(), buffer.size(), "%.780Le", middle);
        text = buffer.data();
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, e);
        // With the zeros gone, the last character is a significant digit or the point. The loop
        // ends at the point at the latest, so the mantissa never runs empty.
        while (mantissa.back() == '0')
            mantissa.pop_back();
        // Left alone, the text is an exact tie. Extra digits put it just above the midpoint, and
        // dropping the last nonzero digit puts it just below, so a reader that ignores far digits
        // rounds wrongly.
        switch (Uniform(rng, 0, 2)) {
        case 0:
            break;
        case 1:
            mantissa += "0000000000001";
            break;
        default:
            mantissa.pop_back();
            break;
        }
        if (mantissa.back() == '.')
            mantissa += '0';
        text = mantissa + text.substr(e);
        break;
    }
    case 1: {
        const auto digits = Uniform(rng, 1, Uniform(rng, 0, 4) == 0 ? 900 : 25);
        for (std::int64_t i = 0; i < digits; ++i)
            text += static_cast<char>('0' + Uniform(rng, 0, 9));
        // The point may come first or last, as in ".123" or "123.".
        text.insert(static_cast<std::size_t>(Uniform(rng, 0, digits)), ".");
        if (Uniform(rng, 0, 1) == 0)
            text += "e" + std::to_string(Uniform(rng, -340, 320));
        break;
    }
    case 2: {
        char buffer[64];
        std::uniform_real_distribution<double> real(0, 25);
        std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(Uniform(rng, 0, 20)),
                      real(rng));
        text = buffer;
        break;
    }
    default: {
        // For example, 9007199254740993 is 2^53 + 1, halfway between two doubles, and ties to even
        // give 2^53. The texts 2.4703282292062327e-324 and 2.4703282292062328e-324 lie on either
        // side of half the smallest subnormal.
        static const std::vector<std::string> edges = {"1.7976931348623157e308",
                                                       "1.7976931348623158e308",
                                                       "1.797693134862315807e308",
                                                       "2.2250738585072011e-308",
                                                       "2.2250738585072014e-308",
                                                       "4.9406564584124654e-324",
                                                       "2.4703282292062327e-324",
                                                       "2.4703282292062328e-324",
                                                       "1e-324",
                                                       "0e999999999999",
                                                       "9007199254740993",
                                                       "9007199254740992.5",
                                                       "0.1",
                                                       "0.7",
                                                       "20.000000000000001",
                                                       "1e",
                                                       "1e+",
                                                       "-.",
                                                       ".e5",
                                                       "e5",
                                                       "1.2.3",
                                                       "0x1p3",
                                                       "  -0  ",
                                                       "1e-99999999999999999999"};
        text = Pick(rng, edges);
        break;
    }
    }
    // The sign goes before whatever was built, so an edge text that has its own can end up with
    // two, as "--.".
    if (Uniform(rng, 0, 5) == 0)
        text = "-" + text;
    if (Uniform(rng, 0, 9) == 0)
        text = "  " + text + " ";
    return text;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty text.
std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> Files(const char *dir)
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of the output lines and of the
    // random draws each press file takes.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 && argc != 8) {
        std::fprintf(stderr,
                     "usage: %s <sheets-out> <random-sheets> <random-decimals> <seed> "
                     "[<press dir> <dec dir> <int dir>]\n",
                     argv[0]);
        return 2;
    }
    std::ofstream sheets(argv[1], std::ios::binary);
    const long presses = std::atol(argv[2]);
    const long decimals = std::atol(argv[3]);
    std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));

    const auto print = [&](const std::string &request, const std::string &answer) {
        sheets << request << '\n';
        std::cout << request.substr(0, request.find(' ')) << ' ' << answer << '\n';
    };
    print("facts F", FactsAnswer());
    print("role-lists L", RoleListsAnswer());
    // Every row and item index, and one past each end.
    for (int row = 0; row <= RowCount + 1; ++row)
        for (int item = -2; item <= 20; ++item)
            print("role-" + std::to_string(row) + "-" + std::to_string(item) + " R " +
                      std::to_string(row) + " " + std::to_string(item),
                  RoleChangeAnswer(row, item));
    for (long i = 0; i < presses; ++i) {
        const Sheet press = RandomPress(rng);
        print(Request("sheet-" + std::to_string(i), press), PressAnswer(press));
    }
    for (long i = 0; i < decimals; ++i) {
        const std::string text = RandomDecimal(rng);
        const std::string separator = Uniform(rng, 0, 4) == 0 ? "," : ".";
        print("decimal-" + std::to_string(i) + " D " + Hex(text) + " " + Hex(separator),
              DecimalAnswer(text, separator));
    }
    if (argc == 8) {
        for (const auto &file : Files(argv[5])) {
            const Sheet press = PressFromFuzzInput(ReadFile(file), rng);
            print(Request("press/" + file.filename().string(), press), PressAnswer(press));
        }
        for (const auto &file : Files(argv[6])) {
            const std::string text = ReadFile(file);
            for (const char *separator : {".", ","})
                print("dec/" + file.filename().string() + " D " + Hex(text) + " " + Hex(separator),
                      DecimalAnswer(text, separator));
        }
        for (const auto &file : Files(argv[7])) {
            const std::string text = ReadFile(file);
            print("int/" + file.filename().string() + " I " + Hex(text), IntegerAnswer(text));
        }
    }
    return 0;
}
