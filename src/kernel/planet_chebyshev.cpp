#include "kernel/planet_chebyshev.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace nocta {

namespace {

// One line of the table per record: its first Julian date, then x, y, z of each body.
constexpr double kRecords[] = {
#include "kernel/tables/de405_outer_planets.inc"
};

struct BodyLayout {
    Body body;
    std::size_t offset, coefficients;  // within a record, after its date
};
constexpr std::array<BodyLayout, 5> kLayout = {{
    {Body::Jupiter, 0, 8},
    {Body::Saturn, 24, 7},
    {Body::Uranus, 45, 6},
    {Body::Neptune, 63, 6},
    {Body::Pluto, 81, 6},
}};
constexpr std::size_t kRecordLength = 1 + 99;
constexpr std::size_t kRecordCount = sizeof kRecords / sizeof kRecords[0] / kRecordLength;
static_assert(kRecordCount * kRecordLength == sizeof kRecords / sizeof kRecords[0], "whole records only");
constexpr double kRecordDays = 32;
// The ephemeris' astronomical unit in km (DE405's AU constant).
constexpr double kKmPerAu = 149597870.691;

double ChebyshevSum(const double* c, std::size_t n, double x) {
    double b1 = 0, b2 = 0;
    for (std::size_t k = n; k-- > 1;) {
        double b0 = 2 * x * b1 - b2 + c[k];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + c[0];
}

}  // namespace

ChebyshevSpan De405Span() { return {kRecords[0], kRecords[0] + kRecordDays * static_cast<double>(kRecordCount)}; }

bool De405Position(Body body, double jd, double out[3]) {
    const BodyLayout* layout = nullptr;
    for (const BodyLayout& l : kLayout)
        if (l.body == body) layout = &l;
    const ChebyshevSpan span = De405Span();
    if (!layout || !(jd >= span.firstJd && jd <= span.lastJd)) return false;
    auto index = static_cast<std::size_t>(std::floor((jd - span.firstJd) / kRecordDays));
    if (index >= kRecordCount) index = kRecordCount - 1;  // the last instant of the span
    const double* record = kRecords + index * kRecordLength;
    const double x = 2 * (jd - record[0]) / kRecordDays - 1;
    const double* c = record + 1 + layout->offset;
    for (std::size_t axis = 0; axis < 3; ++axis)
        out[axis] = ChebyshevSum(c + axis * layout->coefficients, layout->coefficients, x) / kKmPerAu;
    return true;
}

}  // namespace nocta
