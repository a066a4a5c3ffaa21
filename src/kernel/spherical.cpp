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

TriangleSolution SolveSphericalTriangle(double side1, double side2, double includedAngle) {
    double x = std::clamp(
        std::cos(side2) * std::cos(side1) + std::sin(side1) * std::sin(side2) * std::cos(includedAngle), -1.0, 1.0);
    TriangleSolution result{AngleFromCosine(x), 0};
    double below = std::sin(result.side) * std::sin(side2);
    if (below != 0) {
        result.angle =
            AngleFromCosine(std::clamp((std::cos(side1) - std::cos(side2) * std::cos(result.side)) / below, -1.0, 1.0));
    }
    return result;
}

}  // namespace nocta
