// Angles of a spherical triangle from the law of cosines, with the program's
// constants (kernel/angles.h).
#pragma once

namespace nocta {

// Angle (radians, 0..pi) whose cosine is c, |c| <= 1: arctan |sin/cos| folded
// into the right half-turn, exactly pi/2 for c = 0.
double AngleFromCosine(double c);

struct TriangleSolution {
    double side;   // the side opposite the given angle (radians)
    double angle;  // the angle opposite `side1` (radians, 0..pi); 0 where it is undefined
};

// Two sides (radians) and their included angle (radians) -> the third side and
// the angle facing side1, both by the law of cosines (cosines clamped to
// -1..1). Pole guard: where sin(third side) * sin(side2) is 0 (a pole, the
// zenith) the angle is undefined and taken as 0.
TriangleSolution SolveSphericalTriangle(double side1, double side2, double includedAngle);

}  // namespace nocta
