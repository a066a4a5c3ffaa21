// The program's angle constants. They are its own stated approximations, not
// the exact values, and every astronomy formula uses these same numbers.
#pragma once

namespace nocta {

inline constexpr double kDegreesPerRadian = 57.29577957855229;
inline constexpr double kPi = 3.14159265;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kTwoPi = 6.2831853;
inline constexpr double kRadiansPerDegree = 0.0174532925;  // the accurate Sun, Moon and planet theories' factor
inline constexpr double kQuickPlanetsPi = 3.1415927;       // the quick planet theory's own, coarser half turn

}  // namespace nocta
