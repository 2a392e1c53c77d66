/*
 * Hands artFileFor's answer for a picture's source to Qt as a QString.
 */
#include "host/AssetFiles.h"

#include "app/ArtFiles.h"

namespace bamso::host {

QString assetFileFor(std::string_view source)
{
    return QString::fromStdString(artFileFor(source));
}

} // namespace bamso::host
