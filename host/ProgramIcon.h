#pragma once

// The program's icon, drawn from its artwork at the sizes a desktop asks for.

#include <QIcon>

namespace bamso::host {

QIcon programIcon();

} // namespace bamso::host
