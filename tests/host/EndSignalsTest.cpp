// Ending the session ends the game: SIGTERM and SIGINT reach the game's own
// ending even after the sound system has started.

#include "support/HostFixtures.h"

#include "host/EndSignals.h"
#include "host/SdlSoundPlayer.h"
#include "tools/build/SoundSynth.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>
#include <fstream>

namespace bamso::test {
namespace {

// Reads the current disposition without changing it: sigaction with a null new action only fills
// `now`, so the returned sa_handler compares directly with SIG_DFL.
void (*dispositionOf(int sig))(int)
{
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

TEST(EndSignals, StartingTheSoundLeavesTheSignalsAlone)
{
    QTemporaryDir dir;
    const std::string wav = dir.filePath(QStringLiteral("Star.wav")).toStdString();
    const auto bytes = tools::makeStarWav();
    std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Both signals are reset to the default first, so any handler seen after play() can only have
    // been put there by the sound player.
    for (int sig : {SIGTERM, SIGINT})
        std::signal(sig, SIG_DFL);
    {
        host::SdlSoundPlayer player;
        ASSERT_EQ(player.open(wav), "");
        player.play();
        EXPECT_EQ(dispositionOf(SIGTERM), SIG_DFL);
        EXPECT_EQ(dispositionOf(SIGINT), SIG_DFL);
    }
}

// std::raise delivers the signal before it returns, so `ended` still being 0 right after shows the
// callback waits for the event loop; the loop then polls in 50 ms slices for at most 5000 ms.
TEST(EndSignals, EachEndsTheGameFromTheEventLoop)
{
    for (int sig : {SIGTERM, SIGINT}) {
        int ended = 0;
        {
            host::EndSignals ending([&] { ++ended; });
            std::raise(sig);
            EXPECT_EQ(ended, 0) << "not within the signal handler";
            QElapsedTimer waited;
            waited.start();
            while (ended == 0 && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_EQ(ended, 1) << sig;
        }
        // Checked after `ending` leaves scope, so destroying EndSignals must put the default
        // disposition back.
        EXPECT_EQ(dispositionOf(sig), SIG_DFL) << "given back when the game is over";
    }
}

} // namespace
} // namespace bamso::test
