// Files the game names with Windows spelling are found whatever the case of
// their names on disk.

#include "HostFixtures.h"

#include "host/FileLookup.h"
#include "host/QtPlatform.h"
#include "host/SoundDevice.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace bamso::test {
namespace {

TEST(FileLookup, MatchesTheNameWithoutRegardToCaseWithinItsDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("SOUND/Star.wav"), "RIFF");
    writeFile(dir.filePath("SOUND/oklaski.wav"), "RIFF");
    QDir(dir.path()).mkpath("SOUND/folder.wav");
    const std::string root = dir.path().toStdString() + "/";
    host::QtPlatform platform;

    struct Case {
        const char* asked;
        const char* found; // null: no such file
    };
    const std::vector<Case> cases{
        {"SOUND/STAR.WAV", "SOUND/Star.wav"},    {"SOUND/Star.wav", "SOUND/Star.wav"},
        {"SOUND/star.WAV", "SOUND/Star.wav"},    {"SOUND/OKLASKI.wav", "SOUND/oklaski.wav"},
        {"SOUND/STAR.WA", nullptr},              {"SOUND/Missing.wav", nullptr},
        {"SOUND/FOLDER.WAV", nullptr},           {"SOUND/folder.wav", nullptr},
        {"sound/Star.wav", nullptr}, // only the file name is matched loosely
        {"NOWHERE/STAR.WAV", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = host::findFileIgnoringCase(root + c.asked);
        if (c.found) {
            ASSERT_TRUE(found) << c.asked;
            EXPECT_EQ(QFileInfo(QString::fromStdString(*found)).canonicalFilePath(),
                      QFileInfo(dir.filePath(c.found)).canonicalFilePath())
                << c.asked;
        } else {
            EXPECT_FALSE(found) << c.asked;
        }
        EXPECT_EQ(platform.fileExists(root + c.asked), c.found != nullptr) << c.asked;
    }
}

TEST(SoundDevice, OpensTheGamesSoundsByTheirWindowsNames)
{
    // The build's sounds are spelled "Star.wav" and "oklaski.wav".
    host::SoundDevice device;
    const std::string dir = BAMSO_TEST_BIN_DIR "/SOUND/";
    for (const char* name : {"STAR.WAV", "Star.wav", "OKLASKI.WAV"})
        EXPECT_EQ(device.open(dir + name), "") << name;
    EXPECT_NE(device.open(dir + "NONE.WAV"), "");
    device.close();
}

TEST(QtPlatform, TheExecutablesDirectoryIsItsRealOneWithASeparator)
{
    host::QtPlatform platform;
    const std::string dir = platform.executableDir();
    const QString real = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    EXPECT_EQ(dir, real.toStdString() + "/");
}

} // namespace
} // namespace bamso::test
