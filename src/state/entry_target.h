// What the entry window is entering: the latitude, the longitude or an object.
#pragma once

#include <cstdint>
#include <string>

namespace nocta {

struct EntryTarget {
    bool latitude = false;
    bool longitude = false;
    bool object = false;
};

}  // namespace nocta
