#pragma once

// The help engine's private folder: it works on copies of the help files,
// since it may want to write beside its collection (the search index does)
// and the program's own directory is often read-only once installed.
//
// The folder is made in the first place that allows it: the folder TMPDIR
// names, the system's temporary folder, then the user's cache folder. It is
// removed when this object goes, and also when the program ends by exit()
// without unwinding, as Qt's X11 plugin does when the display goes away.

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace bamso::host {

class HelpWorkDir {
public:
    // A place to make the folder in.
    struct Place {
        QString what; // how a reason names it ("TMPDIR")
        QString path;
        bool ours = false; // a folder of our own, made when missing
    };
    // TMPDIR when set, the system's temporary folder, the user's cache.
    static QList<Place> usualPlaces();

    // A new folder in the first of `places` that allows it, or null with the
    // reason in `whyNot`: every place tried, and what went wrong there.
    static std::unique_ptr<HelpWorkDir> make(const QList<Place>& places, QString& whyNot);

    ~HelpWorkDir();
    HelpWorkDir(const HelpWorkDir&) = delete;
    HelpWorkDir& operator=(const HelpWorkDir&) = delete;

    QString path() const;
    QString filePath(const QString& name) const;

private:
    explicit HelpWorkDir(std::unique_ptr<QTemporaryDir> dir);

    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace bamso::host
