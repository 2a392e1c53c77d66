#pragma once

// The program's icon, drawn from its artwork at the sizes a desktop asks for.

#include <QIcon>
#include <QString>

#include <vector>

namespace bamso::host {

QIcon programIcon();

// Which artwork draws which size of the icon (for the build, which draws
// them ahead).
struct ProgramIconSize {
    QString file;
    int size;
};
const std::vector<ProgramIconSize>& programIconSizes();

} // namespace bamso::host
