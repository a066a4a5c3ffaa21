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

// A side's cosine and sine, worked out once where the side stays the same for
// many triangles (the latitude's co-side over a catalog walk).
struct SideTrig {
    double cos = 1, sin = 0;
};
SideTrig TrigOf(double side);
// The same solution with side2 given by its cosine and sine: the same numbers, bit for bit.
TriangleSolution SolveSphericalTriangle(double side1, const SideTrig& side2, double includedAngle);

}  // namespace nocta
