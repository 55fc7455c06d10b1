#include "Exception.h"

#include <utility>

namespace pocheta {

Exception::Exception(std::string message) : message_(std::move(message)) {}

DivByZeroError::DivByZeroError() : Exception("ゼロによる除算") {}

namespace {

// Code point of the last character of a UTF-8 text (a multi-byte character
// counts as one character).
char32_t LastCharacter(const std::string &text)
{
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    if (lead < 0x80)
        return lead;
    // Any lead byte of a multi-byte sequence stands for a character above U+007F.
    return 0x80;
}

} // namespace

std::string ExceptionDisplayText(const std::string &message)
{
    if (!message.empty() && LastCharacter(message) > U'.')
        return message + ".";
    return message;
}

} // namespace pocheta
