#include "host/SoundDevice.h"

#include "host/FileLookup.h"

namespace bamso::host {

std::string SoundDevice::open(const std::string& path)
{
    // A file that is not there at all still goes to the player, so the error
    // box shows the sound system's own words.
    return player_.open(findFileIgnoringCase(path).value_or(path));
}

} // namespace bamso::host
