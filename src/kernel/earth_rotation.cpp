#include "kernel/earth_rotation.h"

#include <cmath>
#include <cstddef>

namespace nocta {

namespace {

// One value a day from kFirstDay on.
constexpr double kUt1MinusTai[] = {
#include "kernel/tables/iers_ut1.inc"
};
constexpr double kFirstDay = 2441684.5;  // 1973 January 2, 0h UTC
constexpr std::size_t kDays = sizeof kUt1MinusTai / sizeof kUt1MinusTai[0];

}  // namespace

std::optional<double> Ut1MinusTaiSeconds(double utcJd) {
    const double x = utcJd - kFirstDay;
    if (!(x >= 0 && x <= static_cast<double>(kDays - 1))) return std::nullopt;
    auto day = static_cast<std::size_t>(std::floor(x));
    if (day == kDays - 1) return kUt1MinusTai[day];
    const double f = x - static_cast<double>(day);
    return kUt1MinusTai[day] + f * (kUt1MinusTai[day + 1] - kUt1MinusTai[day]);
}

}  // namespace nocta
