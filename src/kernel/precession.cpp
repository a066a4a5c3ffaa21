#include "kernel/precession.h"

#include <cmath>

#include "kernel/angles.h"
#include "kernel/text_numbers.h"

namespace nocta {

PrecessedPosition Precess(double alpha, double delta, double from, double to) {
    double alphaDeg = alpha * 15;
    double centuries = ((from + to) / 2 - 1900) / 100;
    double dt = to - from;
    double m = 46.08506 + 0.27945 * centuries + 0.00012 * centuries * centuries;
    double n = 20.04685 - 0.08533 * centuries - 0.00037 * centuries * centuries;
    double alphaR = alphaDeg / kDegreesPerRadian;
    double deltaR = delta / kDegreesPerRadian;

    double newAlpha = alpha + ((m / 15) * dt + (n / 15) * dt * std::sin(alphaR) * std::tan(deltaR)) / 3600;
    double newDelta = delta + n * dt * std::cos(alphaR) / 3600;

    newAlpha -= 24 * Trunc(newAlpha / 24);
    // An object just past 0 h precessed backwards lands below 0 h: bring it into 0..24.
    if (newAlpha < 0) {
        newAlpha += 24;
        if (newAlpha >= 24) newAlpha = 0;
    }
    newDelta -= 2 * Trunc(newDelta / 90) * (std::fabs(newDelta) - 90);

    PrecessedPosition p;
    p.raHours = Trunc(newAlpha);
    double r = std::fabs((newAlpha - Trunc(newAlpha)) * 60);
    p.raMinutes = Trunc(r) + ((r - Trunc(r)) * 60) / 60;
    p.decDegrees = Trunc(newDelta) + 0.0;  // no negative zero
    double q = std::fabs((newDelta - Trunc(newDelta)) * 60);
    p.decMinutes = Trunc(q) + ((q - Trunc(q)) * 60) / 60;
    p.southOfZero = Trunc(newDelta) == 0 && newDelta < 0;
    return p;
}

Equatorial PrecessPosition(const Equatorial& position, double from, double to) {
    if (from == to) return position;
    PrecessedPosition p =
        Precess(position.raHours + position.raMinutes / 60, DeclinationFromSignFlag(position), from, to);
    Equatorial e;
    e.raHours = p.raHours;
    e.raMinutes = p.raMinutes;
    e.decDegrees = p.decDegrees;
    e.decMinutes = p.decMinutes;
    e.decSign = p.southOfZero ? -1 : 1;
    return e;
}

}  // namespace nocta
