// Colours as the program stores them.
#pragma once

#include <cstdint>

namespace nocta {

using Colour = uint32_t;  // 0x00BBGGRR; the high bit marks a system colour index

}  // namespace nocta
