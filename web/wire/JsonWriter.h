#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

namespace pocheta::web {

// Writes one JSON text as JSON.stringify writes the value it parses to: no blanks, the keys
// in the order written, a string's `"`, `\` and control characters escaped as ECMAScript
// escapes them, and every other character as its UTF-8 bytes. Bytes that are not UTF-8
// become U+FFFD, as a browser's decoder replaces them. So every answer is well-formed JSON
// whatever text it carries, and the page's reading of it writes it back byte for byte.
//
// A value is a string, an integer, a bool, std::nullopt, an optional of a value, a range of
// values (an array), a callable that writes the fields of an object, or a type with a
// Describe(JsonWriter &, const Type &) beside it that writes its fields (an object too).
class JsonWriter {
public:
    template <typename Value> void Write(const Value &value);

    // Writes the value of the field named next, as Write does.
    void Key(std::string_view key)
    {
        String(key);
        text_ += ':';
    }

    // One field of the object being written.
    template <typename Value> void Field(std::string_view key, const Value &value)
    {
        Key(key);
        Write(value);
    }

    // An array of `items`, each written by `each(item)`.
    template <typename Range, typename Each> void Array(const Range &items, Each each)
    {
        Open('[');
        for (const auto &item : items)
            each(item);
        text_ += ']';
    }

    const std::string &Text() const { return text_; }

private:
    void Separate();
    void Open(char bracket);
    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Bool(bool value);
    void Null();

    std::string text_;
};

template <typename Value> void JsonWriter::Write(const Value &value)
{
    if constexpr (std::is_same_v<Value, std::nullopt_t>) {
        Null();
    } else if constexpr (std::is_same_v<Value, bool>) {
        Bool(value);
    } else if constexpr (std::is_integral_v<Value>) {
        Integer(value);
    } else if constexpr (std::is_convertible_v<const Value &, std::string_view>) {
        String(value);
    } else if constexpr (std::ranges::range<Value>) {
        Array(value, [this](const auto &item) { this->Write(item); });
    } else if constexpr (std::invocable<const Value &>) {
        Open('{');
        value();
        text_ += '}';
    } else if constexpr (requires(JsonWriter & json) { Describe(json, value); }) {
        Open('{');
        Describe(*this, value);
        text_ += '}';
    } else {
        static_assert(
            requires { value.has_value(); }, "a value JSON has no form for");
        if (value)
            Write(*value);
        else
            Null();
    }
}

} // namespace pocheta::web
