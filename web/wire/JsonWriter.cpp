#include "JsonWriter.h"

#include "base/TextConvert.h"

namespace pocheta::web {

namespace {

// The length of the UTF-8 sequence that `bytes` starts with, and whether it is well formed.
// An ill-formed one is as long as the bytes a browser's decoder replaces by one U+FFFD: the
// longest start of a well-formed sequence, and at least one byte.
struct Sequence {
    std::size_t Length;
    bool WellFormed;
};

Sequence NextSequence(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0x80)
        return {1, true};
    // The continuation bytes that may follow, and the range of the first: what keeps out
    // overlong forms, surrogates and code points above U+10FFFF.
    std::size_t continuations = 0;
    unsigned lower = 0x80;
    unsigned upper = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        continuations = 1;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        continuations = 2;
        lower = lead == 0xe0 ? 0xa0 : lower;
        upper = lead == 0xed ? 0x9f : upper;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        continuations = 3;
        lower = lead == 0xf0 ? 0x90 : lower;
        upper = lead == 0xf4 ? 0x8f : upper;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i <= continuations; ++i) {
        if (i == bytes.size())
            return {i, false};
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < lower || byte > upper)
            return {i, false};
        lower = 0x80;
        upper = 0xbf;
    }
    return {continuations + 1, true};
}

void Escape(std::string &out, char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\f':
        out += "\\f";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
}

} // namespace

// A value or a key after another in the same array or object follows a comma.
void JsonWriter::Separate()
{
    if (!text_.empty() && text_.back() != '[' && text_.back() != '{' && text_.back() != ':')
        text_ += ',';
}

void JsonWriter::Open(char bracket)
{
    Separate();
    text_ += bracket;
}

void JsonWriter::String(std::string_view text)
{
    Open('"');
    while (!text.empty()) {
        const Sequence sequence = NextSequence(text);
        if (!sequence.WellFormed)
            text_ += "\uFFFD";
        else if (sequence.Length == 1)
            Escape(text_, text.front());
        else
            text_ += text.substr(0, sequence.Length);
        text.remove_prefix(sequence.Length);
    }
    text_ += '"';
}

void JsonWriter::Integer(std::int64_t value)
{
    Separate();
    text_ += IntToStr(value);
}

void JsonWriter::Bool(bool value)
{
    Separate();
    text_ += value ? "true" : "false";
}

void JsonWriter::Null()
{
    Separate();
    text_ += "null";
}

} // namespace pocheta::web
