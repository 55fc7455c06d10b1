/*
 * Walks the request from front to back, cutting views that point into the caller's buffer, which
 * must outlive them.
 */
#include "RequestFields.h"

#include <algorithm>

namespace pocheta::web {

std::vector<std::string_view> SplitFields(std::string_view request)
{
    std::vector<std::string_view> fields;
    std::string_view rest = request;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // A tail without a colon is dropped; the fields cut before it stay.
        if (colon == std::string_view::npos)
            break;
        std::size_t length = 0;
        for (const char c : rest.substr(0, colon)) {
            if (c < '0' || c > '9' || length > rest.size())
                return {};
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        rest.remove_prefix(colon + 1);
        length = std::min(length, rest.size());
        // From "3:a:b0:" this takes "a:b", then an empty field.
        fields.push_back(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    return fields;
}

} // namespace pocheta::web
