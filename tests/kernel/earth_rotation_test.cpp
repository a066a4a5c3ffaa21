// UT1 from the IERS's table: its values, its edges, and the frame's UT1 and TT across a leap second.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/earth_rotation.h"
#include "kernel/precise_place.h"

namespace nocta {
namespace {

TEST(EarthRotation, TheTablesValuesAndEdges) {
    struct Case {
        double utcJd, ut1MinusUtc, taiMinusUtc;
    };
    // UT1 - UTC of IERS Bulletin B at 0h UTC: 1973 January 2, 2000 January 1, 2017 January 1
    // (just after the leap second), 2020 January 1.
    const Case cases[] = {
        {2441684.5, 0.8084, 12},
        {2451544.5, 0.3554, 32},
        {2457754.5, 0.5925, 37},
        {2458849.5, -0.1772, 37},
    };
    for (const Case& c : cases) {
        std::optional<double> v = Ut1MinusTaiSeconds(c.utcJd);
        ASSERT_TRUE(v) << c.utcJd;
        EXPECT_NEAR(*v + c.taiMinusUtc, c.ut1MinusUtc, 0.002) << c.utcJd;
    }
    // Between two days: on the line between them.
    const double a = *Ut1MinusTaiSeconds(2451544.5), b = *Ut1MinusTaiSeconds(2451545.5);
    EXPECT_NEAR(*Ut1MinusTaiSeconds(2451545.0), (a + b) / 2, 1e-12);
    EXPECT_FALSE(Ut1MinusTaiSeconds(2441684.5 - 1e-6));
    EXPECT_TRUE(Ut1MinusTaiSeconds(2460203.5));  // 2023 September 16, the last day
    EXPECT_FALSE(Ut1MinusTaiSeconds(2460203.5 + 1e-6));
    EXPECT_FALSE(Ut1MinusTaiSeconds(std::nan("")));
}

TEST(EarthRotation, AFrameTakesUtcInsideTheTableAndUtAsUt1Outside) {
    const PreciseSite site{0, 0.7, 0, false};
    // One second of UTC's labels before and after the leap second of 2016 December 31 is two of time.
    const double before = 2457754.5 - 1.0 / 86400, after = 2457754.5;
    PreciseFrame a = PreciseFrameOf(before, site), b = PreciseFrameOf(after, site);
    EXPECT_NEAR((b.ttJd - a.ttJd) * 86400, 2, 1e-4);
    EXPECT_NEAR((b.ut1Jd - a.ut1Jd) * 86400, 2, 1e-3);
    EXPECT_NEAR((b.ttJd - after) * 86400, 32.184 + 37, 1e-4);
    EXPECT_NEAR(b.deltaT, 32.184 + 37 - 0.5925, 0.002);
    // Moved on by AdvancePreciseFrame from a full frame: the same UT1 as a full frame there.
    PreciseFrame moved = AdvancePreciseFrame(b, after + 30.0 / 86400),
                 full = PreciseFrameOf(after + 30.0 / 86400, site);
    EXPECT_NEAR((moved.ut1Jd - full.ut1Jd) * 86400, 0, 1e-4);
    EXPECT_NEAR((moved.ttJd - full.ttJd) * 86400, 0, 1e-4);
    // Outside the table (2026): UT is UT1 and TT comes from the Delta T table.
    const double later = 2461168.5;
    PreciseFrame c = PreciseFrameOf(later, site);
    EXPECT_EQ(c.ut1Jd, later);
    EXPECT_NEAR(c.deltaT, DeltaTSeconds(YearOfJulianDate(later)), 1e-4);
}

}  // namespace
}  // namespace nocta
