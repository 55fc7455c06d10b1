#include "Application.h"
#include "DisplayGuard.h"
#include "SessionPlatform.h"

#include <optional>

int main(int /*argc*/, char **argv)
{
    pocheta::PreferDesktopFrames();
    // Without a display the process ends here, with status 1 and the reason.
    std::optional<pocheta::DisplayGuard> displayGuard(std::in_place);
    pocheta::TApplication app(argv[0]);
    displayGuard.reset();
    return pocheta::RunGuarded(app, [&app] {
        app.CreateForms();
        app.Run();
    });
}
