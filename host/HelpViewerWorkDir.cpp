/*
 * Makes and removes the help engine's private working folder. `make` tries each place in turn. It
 * skips relative paths, missing paths, non-folders and places where no temporary folder can be
 * made, noting a reason for each. The first success becomes a HelpWorkDir. Each folder made is
 * recorded in a process-wide set that an exit handler empties, while the destructor removes its
 * own folder and drops it from the set.
 */
#include "host/HelpViewerWorkDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace bamso::host {

namespace {

// The folders still in use; removed at exit if nothing removed them before.
std::set<std::string>& liveFolders()
{
    // Built on first use, so it exists before the exit handler is registered.
    static std::set<std::string> folders;
    return folders;
}

void removeLiveFolders()
{
    for (const std::string& folder : liveFolders()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    liveFolders().clear();
}

void keepTrackOf(const QString& folder)
{
    // Registered once, when the first folder is made; if atexit fails, folders go only through
    // their destructors.
    static const bool registered = [] {
        liveFolders(); // made first, so that it outlives the handler
        return std::atexit(removeLiveFolders) == 0;
    }();
    (void)registered;
    // Stored in the same encoded form that `forget` erases by, so both must encode alike.
    liveFolders().insert(QFile::encodeName(folder).toStdString());
}

void forget(const QString& folder)
{
    liveFolders().erase(QFile::encodeName(folder).toStdString());
}

} // namespace

// `make` tries these in list order: with TMPDIR unset, /tmp comes first, then the cache's bamso
// folder.
QList<HelpWorkDir::Place> HelpWorkDir::usualPlaces()
{
    QList<Place> places;
    const QString tmpdir = qEnvironmentVariable("TMPDIR");
    if (!tmpdir.isEmpty())
        places.append({QStringLiteral("TMPDIR"), tmpdir});
    places.append({QStringLiteral("the temporary folder"), QStringLiteral("/tmp")});
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        places.append({QStringLiteral("the cache folder"), cache + QStringLiteral("/bamso"), true});
    return places;
}

std::unique_ptr<HelpWorkDir> HelpWorkDir::make(const QList<Place>& places, QString& whyNot)
{
    QStringList failures;
    for (const Place& place : places) {
        const QString shown = place.what + QStringLiteral(" ") + QDir::toNativeSeparators(place.path);
        // A relative folder would be taken from wherever the game was started.
        if (QDir::isRelativePath(place.path)) {
            failures.append(shown + QStringLiteral(": not an absolute path"));
            continue;
        }
        // A failed mkpath is not checked here; the exists test below reports it.
        if (place.ours)
            QDir().mkpath(place.path);
        const QFileInfo info(place.path);
        if (!info.exists()) {
            failures.append(shown + QStringLiteral(": no such folder"));
            continue;
        }
        if (!info.isDir()) {
            failures.append(shown + QStringLiteral(": not a folder"));
            continue;
        }
        // QTemporaryDir fills in the XXXXXX with random characters, giving a fresh folder such as
        // /tmp/bamso-help-a1B2c3.
        const QString pattern = QDir(place.path).absoluteFilePath(QStringLiteral("bamso-help-XXXXXX"));
        auto dir = std::make_unique<QTemporaryDir>(pattern);
        if (!dir->isValid()) {
            failures.append(shown + QStringLiteral(": ") + dir->errorString());
            continue;
        }
        // Cleared so that a caller's old reason does not outlive a success.
        whyNot.clear();
        return std::unique_ptr<HelpWorkDir>(new HelpWorkDir(std::move(dir)));
    }
    // With an empty list, the reason is empty and the result null.
    whyNot = failures.join(QStringLiteral("; "));
    return nullptr;
}

HelpWorkDir::HelpWorkDir(std::unique_ptr<QTemporaryDir> dir) : dir_(std::move(dir))
{
    keepTrackOf(dir_->path());
}

HelpWorkDir::~HelpWorkDir()
{
    const QString folder = dir_->path();
    dir_.reset(); // removes it
    forget(folder);
}

QString HelpWorkDir::path() const
{
    return dir_->path();
}

QString HelpWorkDir::filePath(const QString& name) const
{
    return dir_->filePath(name);
}

} // namespace bamso::host
