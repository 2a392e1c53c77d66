// The host's tests run without a screen or a sound card: Qt draws offscreen
// and SDL plays into nowhere.

#include "host/QtLook.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

namespace {
// The offscreen platform says so whenever a window is raised or sized; that
// is no news here.
QtMessageHandler standard = nullptr;

void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    standard(type, context, message);
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    standard = qInstallMessageHandler(quietOffscreenNotes);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bamso::host::installTextMeasure();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
