// The serial module: four port slots over the machine's serial devices.
#pragma once

namespace nocta {

class CommIO {
};

}  // namespace nocta
