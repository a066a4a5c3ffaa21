// The Sun, the Moon and the planets by number: the Solar System list's rows,
// the "!Planet=" catalog lines and the PLANET script command use these numbers.
#pragma once

#include <cstdint>

namespace nocta {

enum class Body : int16_t {
    None = -1,  // the current object is a catalog or entered object
    Sun = 0,
    Mercury = 1,
    Venus = 2,
    Moon = 3,
    Mars = 4,
    Jupiter = 5,
    Saturn = 6,
    Uranus = 7,
    Neptune = 8,
    Pluto = 9,
};

constexpr int BodyNumber(Body body) { return static_cast<int>(body); }

}  // namespace nocta
