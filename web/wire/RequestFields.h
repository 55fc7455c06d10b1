#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pocheta::web {

// A request's fields as the page packs them: "<byte length>:<bytes>" each, so that any
// bytes pass unchanged. A length that runs past the end takes what is left; a length that
// is not decimal digits gives no fields at all.
std::vector<std::string_view> SplitFields(std::string_view request);

} // namespace pocheta::web
