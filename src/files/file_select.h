// The Load window (FileSelect): home files, GPS and telescope downloads.
#pragma once

#include "app/controls.h"

namespace nocta {

struct FileSelectModel {
    WindowModel window;
};

}  // namespace nocta
