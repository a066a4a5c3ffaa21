// Rise, transit and set lines from a given position, clock and sidereal time.
#include <gtest/gtest.h>

#include "kernel/angles.h"
#include "kernel/body.h"
#include "kernel/text_numbers.h"
#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/rise_set.h"
#include "support/fake_platform.h"
#include "views/rise_set_view.h"

namespace nocta::testing {
namespace {

constexpr double kRad = nocta::kDegreesPerRadian;

struct Sky {
    double latitude;     // degrees
    double raHours;      // right ascension, hours with fraction
    double declination;  // degrees
    double sidereal;     // hours
    double altitude;     // apparent altitude, degrees (only its sign matters)
    int hour, minute, second = 0;
    int kind = -1;
};

void Place(ProgramState& s, const Sky& k) {
    s.object.source = ObjectSource::Found;
    s.object.body = static_cast<Body>(k.kind);
    s.observer.latitude = k.latitude / kRad;
    s.object.position.raHours = static_cast<int>(k.raHours);
    s.object.position.raMinutes = (k.raHours - s.object.position.raHours) * 60;
    const double absDec = k.declination < 0 ? -k.declination : k.declination;
    const int whole = static_cast<int>(absDec);
    s.object.position.decDegrees = k.declination < 0 ? -whole : whole;
    s.object.position.decMinutes = (absDec - whole) * 60;
    s.object.position.decSign = (k.declination < 0 && whole == 0) ? -1 : 1;
    s.clock.siderealTime = k.sidereal;
    s.object.apparentAltitude = k.altitude;
    s.clock.hourText = FormatDigits(k.hour, "00");
    s.clock.minuteText = FormatDigits(k.minute, "00");
    s.clock.secondText = FormatDigits(k.second, "00");
}

struct Lines {
    std::string rise, transit, set;
};

Lines Compute(TestApp& t, const Sky& k) {
    Place(t.s, k);
    ComputeRiseTransitSet(t.app.state);
    ShowRiseTime(t.app);
    ShowTransitTime(t.app);
    ShowSetTime(t.app);
    return {t.s.object.risePrefix + t.s.object.riseText, t.s.object.transitPrefix + t.s.object.transitText,
            t.s.object.setPrefix + t.s.object.setText};
}

bool Shown(const TestApp& t, const ControlModel& label) { return label.foreColour == t.s.appearance.foreColour; }

TEST(RiseSet, CircumpolarCasesNorthAndSouth) {
    struct Case {
        double lat, dec;
        const char* rise;
        bool transitTime;
    };
    const Case cases[] = {
        {40, 60, "RiseTime = Always Up", true},
        {40, -60, "RiseTime = Never Rises", false},
        {-30, -70, "RiseTime = Always Up", true},
        {-30, 70, "RiseTime = Never Rises", false},
    };
    for (const Case& c : cases) {
        TestApp t;
        Lines l = Compute(t, {c.lat, 3.0, c.dec, 1.0, c.dec * c.lat > 0 ? 30.0 : -30.0, 21, 0});
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.dec));
        EXPECT_EQ(l.rise, c.rise);
        EXPECT_EQ(t.s.object.setText, "Never");
        EXPECT_TRUE(Shown(t, t.app.mainWindow.riseLabel));
        EXPECT_FALSE(Shown(t, t.app.mainWindow.setLabel));
        if (c.transitTime) {
            // RA 3h at sidereal 1h: transit 2 sidereal hours ahead, 21:00 + 1.9946 h = 22 h 59.7 m.
            EXPECT_EQ(l.transit, "NextTransit = 22:59  ");
        } else {
            EXPECT_EQ(t.app.mainWindow.transitLabel.caption, "   ");
        }
    }
}

TEST(RiseSet, RoseBeforeMidnightAndStillUp) {
    TestApp t;
    // On the meridian at 01:00, declination 0 at 40° N: rose about 6.02 h before.
    Lines l = Compute(t, {40, 5.0, 0, 5.0, 50, 1, 0});
    EXPECT_EQ(l.rise, "Rose At = 18:59 -");
    EXPECT_EQ(l.set, "Sets At = 07:01  ");
    EXPECT_EQ(l.transit, "NextTransit = 01:00  ");
    EXPECT_TRUE(Shown(t, t.app.mainWindow.setLabel));
}

TEST(RiseSet, BelowTheHorizonRisingAfterMidnight) {
    TestApp t;
    Lines l = Compute(t, {40, 20.0, 0, 10.0, -30, 22, 0});
    EXPECT_EQ(l.rise, "NextRise = 01:57 +");
    EXPECT_EQ(l.set, "Last Set = 14:04  ");
    EXPECT_EQ(l.transit, "NextTransit = 07:58 +");
}

TEST(RiseSet, SetAfterMidnightAndLastTransitYesterday) {
    TestApp t;
    // Up at 00:30, transited 3 sidereal hours ago, sets after about 3 h more.
    Lines l = Compute(t, {40, 22.0, 0, 1.0, 40, 0, 30});
    EXPECT_EQ(l.transit, "LastTransit = 21:30 -");
    EXPECT_EQ(l.set, "Sets At = 03:32  ");
    EXPECT_EQ(l.rise, "Rose At = 15:29 -");
}

TEST(RiseSet, WrappedIntervalsScaleAsTheIntervalTheyStandFor) {
    // Rose across sidereal 0 h: a star 6.038 sidereal hours before (6.022 h of clock time),
    // the Moon from its lower point 6.055 sidereal hours before (6.277 h with its lag).
    TestApp star, moon;
    EXPECT_EQ(Compute(star, {40, 1.0, 0, 1.0, 50, 12, 0}).rise, "Rose At = 05:59  ");
    EXPECT_EQ(Compute(moon, {40, 1.0, 0, 1.0, 50, 12, 0, 0, 3}).rise, "Rose At = 05:43  ");
}

TEST(RiseSet, MoonLagsBy0366OfAnHourPerHour) {
    TestApp star, moon;
    // Transit 2 sidereal hours ahead: 1.9946 h for a star, 2.0732 h for the Moon.
    EXPECT_EQ(Compute(star, {40, 6.0, 10, 4.0, 20, 20, 0}).transit, "NextTransit = 21:59  ");
    EXPECT_EQ(Compute(moon, {40, 6.0, 10, 4.0, 20, 20, 0, 0, 3}).transit, "NextTransit = 22:04  ");
}

TEST(RiseSet, SunAndMoonRiseFromTheLowerPoint) {
    // 40° N, declination +20°, 0.7 sidereal hours before a star at the same place rises.
    struct Case {
        int kind;
        const char *rise, *set;
    };
    const Case cases[] = {
        {-1, "NextRise = 06:03  ", "Last Set = 20:32 -"},
        {0, "NextRise = 06:02  ", "Last Set = 20:33 -"},  // Sun: earlier and later by the 0.25° lower point
        {3, "NextRise = 06:02  ", "Last Set = 20:11 -"},  // Moon: lower point, and its lag over 9.5 h
    };
    for (const Case& c : cases) {
        TestApp t;
        Lines l = Compute(t, {40, 18.0, 20, 10.72, -20, 6, 0, 0, c.kind});
        EXPECT_EQ(l.rise, c.rise) << c.kind;
        EXPECT_EQ(l.set, c.set) << c.kind;
    }
}

TEST(RiseSet, MinutesNeverShowAs60) {
    TestApp t;
    // Transit 0.99333 h after 10:00:00, that is 10 h 59.6 m.
    Lines l = Compute(t, {40, 0.99333 / 0.9973, 10, 0.0, 30, 10, 0});
    EXPECT_EQ(l.transit, "NextTransit = 10:59  ");
}

TEST(RiseSet, LinesHiddenWithoutObjectOrFreshTimes) {
    TestApp t;
    Compute(t, {40, 5.0, 0, 5.0, 50, 1, 0});
    ASSERT_TRUE(Shown(t, t.app.mainWindow.transitLabel));
    t.s.object.riseSetValid = false;
    ShowRiseTime(t.app);
    ShowTransitTime(t.app);
    ShowSetTime(t.app);
    EXPECT_FALSE(Shown(t, t.app.mainWindow.riseLabel));
    EXPECT_FALSE(Shown(t, t.app.mainWindow.transitLabel));
    EXPECT_FALSE(Shown(t, t.app.mainWindow.setLabel));
    t.s.object.riseSetValid = true;
    t.s.object.source = ObjectSource::None;
    ShowRiseTime(t.app);
    EXPECT_FALSE(Shown(t, t.app.mainWindow.riseLabel));
    EXPECT_EQ(t.app.mainWindow.riseLabel.backColour, t.s.appearance.backColour);
}

}  // namespace
}  // namespace nocta::testing
