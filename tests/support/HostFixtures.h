#pragma once

// Helpers shared by the host's tests: the whole program on the real Qt
// platform, and scratch directories.

#include "app/Program.h"
#include "host/FormWindow.h"
#include "host/GameWindow.h"
#include "host/QtPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace bamso::test {

// Runs posted events and zero-delay timers until nothing is left, a bounded
// number of rounds (timers with a period may still be due later).
inline void settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Writes a text file, making its directory.
inline void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

// A window to put elements on by hand.
class BareForm : public kit::Form {
public:
    explicit BareForm(kit::Application& app) : kit::Form(app, "Bare", "Bare", kit::dialogFrame, 200, 100) {}
    kit::Image& addImage(kit::Rect box) { return make<kit::Image>("Image" + std::to_string(count_++), nullptr, box); }

private:
    int count_ = 0;
};

// The program as main() runs it, on the real platform, with the sounds the
// build made beside the test executable's fellow programs.
class RunningProgram {
public:
    explicit RunningProgram(std::string executableDir = BAMSO_TEST_BIN_DIR "/")
    {
        platform.setExecutableDir(std::move(executableDir));
        program = std::make_unique<Program>(platform);
    }
    ~RunningProgram()
    {
        platform.releaseWindows();
        program->shutDown();
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void start()
    {
        program->create();
        program->showMainWindow();
        settle();
    }
    TForm1& form() const { return *program->Form1; }
    host::GameWindow& window()
    {
        return dynamic_cast<host::GameWindow&>(*platform.windowOf(form()));
    }
    host::FormView& view() { return window().view(); }

    host::QtPlatform platform;
    std::unique_ptr<Program> program;
};

} // namespace bamso::test
