#include "host/PlatformChoice.h"

#include <QGuiApplication>

#include <cstdlib>

namespace bamso::host {

namespace {
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

std::string platformFor(const SessionDisplays& session)
{
    if (!session.requestedPlatform.empty())
        return {};
    // The list falls back to X (through XWayland) when the Wayland plugin is
    // not installed or the compositor does not answer.
    if (!session.waylandDisplay.empty() || session.sessionType == "wayland")
        return "wayland;xcb";
    return {};
}

void choosePlatform()
{
    const std::string platform =
        platformFor({variable("QT_QPA_PLATFORM"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE")});
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace bamso::host
