#include "kernel/spherical.h"

#include <algorithm>
#include <cmath>

#include "kernel/angles.h"

namespace nocta {

double AngleFromCosine(double c) {
    if (c == 0) return kHalfPi;
    double angle = std::atan(std::fabs(std::sqrt(1 - c * c) / c));
    return c < 0 ? kPi - angle : angle;
}

SideTrig TrigOf(double side) { return {std::cos(side), std::sin(side)}; }

TriangleSolution SolveSphericalTriangle(double side1, const SideTrig& side2, double includedAngle) {
    double x =
        std::clamp(side2.cos * std::cos(side1) + std::sin(side1) * side2.sin * std::cos(includedAngle), -1.0, 1.0);
    TriangleSolution result{AngleFromCosine(x), 0};
    double below = std::sin(result.side) * side2.sin;
    if (below != 0) {
        result.angle =
            AngleFromCosine(std::clamp((std::cos(side1) - side2.cos * std::cos(result.side)) / below, -1.0, 1.0));
    }
    return result;
}

TriangleSolution SolveSphericalTriangle(double side1, double side2, double includedAngle) {
    return SolveSphericalTriangle(side1, TrigOf(side2), includedAngle);
}

}  // namespace nocta
