#pragma once

#include <exception>
#include <string>

namespace pocheta {

// Base class of everything the program raises on purpose. The message is UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string &Message() const noexcept { return message_; }
    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Raised for an integer division whose divisor is zero.
class DivByZeroError : public Exception {
public:
    DivByZeroError();
};

// The text the standard exception display shows for `message`: a full stop is
// appended when the message is not empty and its last character has a higher
// code than ".".
std::string ExceptionDisplayText(const std::string &message);

} // namespace pocheta
