#pragma once

#include <string>
#include <string_view>

namespace pocheta::web {

// Appends `text` as a JSON string.
void Quote(std::string &out, std::string_view text);

// Appends a JSON array, each item written by `write`.
template <typename Range, typename Write>
void List(std::string &out, const Range &items, Write write)
{
    out += '[';
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            out += ',';
        first = false;
        write(item);
    }
    out += ']';
}

// Appends a JSON array of strings.
void QuoteList(std::string &out, const auto &texts)
{
    List(out, texts, [&](const auto &text) { Quote(out, text); });
}

// The bits of a double as 16 hex digits: exact, and the same text in every build.
std::string Bits(double value);

} // namespace pocheta::web
