// Files the game names with Windows spelling are found whatever the case of
// their names on disk.

#include "support/HostFixtures.h"

#include "host/FileLookup.h"
#include "host/QtPlatform.h"
#include "host/SdlSoundPlayer.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <optional>

namespace bamso::test {
namespace {

TEST(FileLookup, MatchesTheNameWithoutRegardToCaseWithinItsDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("SOUND/Star.wav"), "RIFF");
    writeFile(dir.filePath("SOUND/oklaski.wav"), "RIFF");
    QDir(dir.path()).mkpath("SOUND/folder.wav");
    ASSERT_EQ(::mkfifo(dir.filePath("SOUND/Pipe.wav").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("SOUND/Zero.wav")));
    ASSERT_TRUE(QFile::link(dir.filePath("SOUND/gone.wav"), dir.filePath("SOUND/Dangling.wav")));
    const std::string root = dir.path().toStdString() + "/";
    host::QtPlatform platform;

    struct Case {
        const char* asked;
        const char* file;  // the regular file found; null: none
        const char* entry; // whatever is found for opening; null: nothing
        bool checkPasses;  // a file, not a directory, for the start-up check
    };
    const std::vector<Case> cases{
        {"SOUND/STAR.WAV", "SOUND/Star.wav", "SOUND/Star.wav", true},
        {"SOUND/Star.wav", "SOUND/Star.wav", "SOUND/Star.wav", true},
        {"SOUND/star.WAV", "SOUND/Star.wav", "SOUND/Star.wav", true},
        {"SOUND/OKLASKI.wav", "SOUND/oklaski.wav", "SOUND/oklaski.wav", true},
        {"SOUND/STAR.WA", nullptr, nullptr, false},
        {"SOUND/Missing.wav", nullptr, nullptr, false},
        {"SOUND/FOLDER.WAV", nullptr, "SOUND/folder.wav", false},
        {"SOUND/folder.wav", nullptr, "SOUND/folder.wav", false},
        // Not regular files: found, so that opening them can say what they are.
        {"SOUND/PIPE.WAV", nullptr, "SOUND/Pipe.wav", true},
        {"SOUND/zero.wav", nullptr, "SOUND/Zero.wav", true},
        {"SOUND/DANGLING.WAV", nullptr, "SOUND/Dangling.wav", false},
        {"sound/Star.wav", nullptr, nullptr, false}, // only the file name is matched loosely
        {"NOWHERE/STAR.WAV", nullptr, nullptr, false},
    };
    auto samePlace = [&](const std::optional<std::string>& found, const char* expected) {
        // Links compare as links: the entry itself, not where it points.
        return found && QFileInfo(QString::fromStdString(*found)).absoluteFilePath()
                            == QFileInfo(dir.filePath(expected)).absoluteFilePath();
    };
    for (const Case& c : cases) {
        const auto file = host::findFileIgnoringCase(root + c.asked);
        const auto entry = host::findEntryIgnoringCase(root + c.asked);
        if (c.file)
            EXPECT_TRUE(samePlace(file, c.file)) << c.asked << " -> " << file.value_or("nothing");
        else
            EXPECT_FALSE(file) << c.asked << " -> " << *file;
        if (c.entry)
            EXPECT_TRUE(samePlace(entry, c.entry)) << c.asked << " -> " << entry.value_or("nothing");
        else
            EXPECT_FALSE(entry) << c.asked << " -> " << *entry;
        EXPECT_EQ(platform.fileExists(root + c.asked), c.checkPasses) << c.asked;
    }
}

// Under a Turkish locale the C library lowers 'I' to a dotless i; the names
// must still match as a Windows user spells them.
TEST(FileLookup, FoldsCaseTheSameUnderATurkishLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("SOUND/oklaski.wav"), "RIFF");
    writeFile(dir.filePath("SOUND/INFO.WAV"), "RIFF");
    // The locale is compiled here so that the test needs nothing installed
    // but the locale sources.
    const QString locales = dir.filePath("locales");
    QDir().mkpath(locales);
    const QString make = QStringLiteral("localedef -i tr_TR -f UTF-8 '%1/tr_TR.UTF-8' >/dev/null 2>&1").arg(locales);
    ASSERT_EQ(std::system(make.toLocal8Bit().constData()), 0) << "localedef could not make tr_TR.UTF-8";
    const QByteArray oldLocPath = qgetenv("LOCPATH");
    qputenv("LOCPATH", locales.toLocal8Bit());
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
    volatile int capitalI = 'I'; // asked at run time, not folded by the compiler
    ASSERT_NE(std::tolower(capitalI), 'i') << "the locale in force does not show the fault";

    const std::string root = dir.path().toStdString() + "/SOUND/";
    const auto applause = host::findFileIgnoringCase(root + "OKLASKI.WAV");
    const auto info = host::findFileIgnoringCase(root + "info.wav");

    std::setlocale(LC_ALL, oldLocale.c_str());
    if (oldLocPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldLocPath);
    ASSERT_TRUE(applause);
    EXPECT_EQ(QFileInfo(QString::fromStdString(*applause)).fileName(), "oklaski.wav");
    ASSERT_TRUE(info);
    EXPECT_EQ(QFileInfo(QString::fromStdString(*info)).fileName(), "INFO.WAV");
}

TEST(SoundDevice, OpensTheGamesSoundsByTheirWindowsNames)
{
    // The build's sounds are spelled "Star.wav" and "oklaski.wav".
    host::SdlSoundPlayer device;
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
