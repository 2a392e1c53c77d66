#pragma once

// An xcb reply, freed with the C library's free() as xcb asks.

#include <cstdlib>
#include <memory>

namespace bamso::host {

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

} // namespace bamso::host
