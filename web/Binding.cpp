// The web page's entry points into the core. Requests come in as fields of raw
// bytes (wire/RequestFields.h); answers go out as the wire library writes them, in
// a buffer that stays valid until the next call.

#include "wire/FactsWire.h"
#include "wire/PressWire.h"
#include "wire/RequestFields.h"
#include "wire/RoleWire.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define POCHETA_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define POCHETA_EXPORT extern "C"
#endif

using namespace pocheta::web;

namespace {

std::string answer;

const char *Answer(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

std::vector<std::string_view> Fields(const char *request, std::size_t size)
{
    return SplitFields(std::string_view(request, size));
}

} // namespace

POCHETA_EXPORT const char *pocheta_role_lists()
{
    return Answer(RoleListsAnswer());
}

// The press request's field names, in the order pocheta_press takes them.
POCHETA_EXPORT const char *pocheta_press_fields()
{
    return Answer(PressFieldNamesAnswer());
}

// One press of the calculate button: the fields in pocheta_press_fields' order.
POCHETA_EXPORT const char *pocheta_press(const char *request, std::size_t size)
{
    return Answer(PressAnswer(Fields(request, size)));
}

POCHETA_EXPORT const char *pocheta_facts()
{
    return Answer(FactsAnswer());
}

POCHETA_EXPORT const char *pocheta_role_change(int row, int itemIndex)
{
    return Answer(RoleChangeAnswer(row, itemIndex));
}

// The decimal text form (see DecimalAnswer). Fields: the text, the decimal separator.
POCHETA_EXPORT const char *pocheta_read_decimal(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = Fields(request, size);
    return Answer(fields.size() == 2 ? DecimalAnswer(fields[0], fields[1]) : std::string());
}

// The integer text form (see IntegerAnswer). Fields: the text.
POCHETA_EXPORT const char *pocheta_read_integer(const char *request, std::size_t size)
{
    const std::vector<std::string_view> fields = Fields(request, size);
    return Answer(fields.size() == 1 ? IntegerAnswer(fields[0]) : std::string());
}

POCHETA_EXPORT char *pocheta_alloc(std::size_t size)
{
    return static_cast<char *>(std::malloc(size > 0 ? size : 1));
}

POCHETA_EXPORT void pocheta_free(char *data)
{
    std::free(data);
}
