/*
 * Turns the results of RoleList and ChangeRole into JSON text, with a fresh writer for each
 * answer.
 */
#include "RoleWire.h"

#include "JsonWriter.h"
#include "roles/RolePresets.h"

#include <array>

namespace pocheta::web {

std::string RoleListsAnswer()
{
    JsonWriter json;
    // Rows 2 to 6 share one list, so asking for row 2 covers them.
    json.Write(std::array{RoleList(1), RoleList(2)});
    return json.Text();
}

std::string RoleChangeAnswer(int row, int itemIndex)
{
    const RoleEffect change = ChangeRole(row, itemIndex);
    JsonWriter json;
    json.Write([&] {
        json.Field("multiplier", change.Multiplier);
        json.Field("headCount", change.HeadCount);
        json.Field("payment", change.Payment);
        // Nested, so that the flags can reuse the keys of the texts above.
        json.Field("open", [&] {
            json.Field("multiplier", change.MultiplierOpen);
            json.Field("headCount", change.HeadCountOpen);
            json.Field("payment", change.PaymentOpen);
        });
    });
    return json.Text();
}

} // namespace pocheta::web
