#pragma once

// What the simulated machine saw happen, in order, until the next dump.

#include "sim/Json.h"

#include <utility>

namespace bamso::sim {

class EventLog {
public:
    void record(std::string_view kind, Json value)
    {
        Json event = Json::object();
        event.set(kind, std::move(value));
        events_.push(std::move(event));
    }
    // Everything since the last take.
    Json take() { return std::exchange(events_, Json::array()); }

private:
    Json events_ = Json::array();
};

} // namespace bamso::sim
