// Calendar, Julian date, sidereal time, zone letters, the clock displays and
// the date and time dialogs driven by scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actions/clock_actions.h"
#include "kernel/angles.h"
#include "kernel/body.h"
#include "kernel/equatorial.h"
#include "kernel/text_numbers.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/transforms.h"
#include "support/fake_platform.h"
#include "views/clock_view.h"

namespace nocta {
namespace {

using testing::AskedInput;
using testing::TestApp;

constexpr const char* kMonthPrompt =
    "Input Month, 1-12, press OK to Keep Current Value, press 'CANCEL' to use System Time";
constexpr const char* kHourPrompt = "Input Hour, 0-23 (OR press 'CANCEL' to use System Time)";

void SetLocal(ProgramState& s, int y, int mo, int d, int h, int mi, int sec) {
    s.clock.yearText = FormatDigits(y, "0000");
    s.clock.monthText = FormatDigits(mo, "00");
    s.clock.dayText = FormatDigits(d, "00");
    s.clock.hourText = FormatDigits(h, "00");
    s.clock.minuteText = FormatDigits(mi, "00");
    s.clock.secondText = FormatDigits(sec, "00");
    s.clock.year = y, s.clock.month = mo, s.clock.day = d, s.clock.hour = h, s.clock.minute = mi, s.clock.second = sec;
}

struct Fresh : TestApp {
    Fresh() { FillCalendarTables(s); }
};

double JulianDateOf(int y, int mo, int d, int h = 0, int mi = 0, int sec = 0, double offset = 0) {
    Fresh t;
    SetLocal(t.s, y, mo, d, h, mi, sec);
    t.s.clock.gmtOffset = offset;
    ComputeTimes(t.s);
    return t.s.clock.julianDate;
}

TEST(ComputeTimes, DayCountAcrossLeapYearsAnd2100) {
    // 1980 January 1.0 UT is the origin of the day count.
    EXPECT_DOUBLE_EQ(JulianDateOf(1980, 1, 1), 2444239.5);
    EXPECT_DOUBLE_EQ(JulianDateOf(2000, 1, 1, 12), 2451545.0);
    // 2000 is a leap year: March 1 comes two days after February 28.
    EXPECT_DOUBLE_EQ(JulianDateOf(2000, 3, 1) - JulianDateOf(2000, 2, 28), 2);
    EXPECT_DOUBLE_EQ(JulianDateOf(2000, 3, 1), 2451604.5);
    // 2100 is not: March 1 follows February 28, and 2101 starts 365 days after 2100.
    EXPECT_DOUBLE_EQ(JulianDateOf(2100, 3, 1) - JulianDateOf(2100, 2, 28), 1);
    EXPECT_DOUBLE_EQ(JulianDateOf(2101, 1, 1) - JulianDateOf(2100, 1, 1), 365);
    EXPECT_DOUBLE_EQ(JulianDateOf(2199, 12, 31) - JulianDateOf(2199, 1, 1), 364);
}

TEST(ComputeTimes, LeapYearFlagAndEpochOfDate) {
    struct Case {
        int year, month;
        bool leap;
        double epoch;
    };
    for (const Case& c : std::vector<Case>{{1980, 1, true, 1980},
                                           {2000, 6, true, 2000},
                                           {2023, 7, false, 2024},
                                           {2100, 3, false, 2100},
                                           {2100, 12, false, 2101},
                                           {2104, 2, true, 2104}}) {
        Fresh t;
        SetLocal(t.s, c.year, c.month, 15, 12, 0, 0);
        ComputeTimes(t.s);
        EXPECT_EQ(t.s.clock.isLeapYear, c.leap) << c.year;
        EXPECT_EQ(t.s.clock.epochOfDate, c.epoch) << c.year << "-" << c.month;
    }
}

TEST(ComputeTimes, UniversalTimeAndDayShift) {
    struct Case {
        int y, mo, d, h, mi;
        double offset;
        double utHour;
        const char* utText;
        const char* mark;
        double jd;
    };
    const std::vector<Case> cases = {
        // West of Greenwich late in the evening: UT is on the next day.
        {2024, 2, 28, 23, 30, 5, 4, "04:30", "+", 2460369.5 + 4.5 / 24},
        // East of Greenwich early in the morning: UT is on the previous day.
        {2024, 3, 1, 2, 0, -3, 23, "23:00", "-", 2460369.5 + 23.0 / 24},
        // Across the end of the year and a half-hour zone.
        {2023, 12, 31, 20, 15, 5.5, 1.5, "01:45", "+", 2460310.5 + 1.75 / 24},
        {2024, 1, 1, 0, 0, -10, 14, "14:00", "-", 2460309.5 + 14.0 / 24},
        {2024, 6, 1, 12, 7, 0, 12, "12:07", " ", 2460462.5 + 12.0 / 24 + 7.0 / 1440},
    };
    for (const Case& c : cases) {
        Fresh t;
        SetLocal(t.s, c.y, c.mo, c.d, c.h, c.mi, 0);
        t.s.clock.gmtOffset = c.offset;
        ComputeTimes(t.s);
        EXPECT_DOUBLE_EQ(t.s.clock.utHour, c.utHour) << c.utText;
        EXPECT_EQ(t.s.clock.utTimeText, c.utText);
        EXPECT_EQ(t.s.clock.dayShiftMark, c.mark) << c.utText;
        EXPECT_EQ(t.s.clock.utNextDay, std::string(c.mark) == "+");
        EXPECT_EQ(t.s.clock.utPreviousDay, std::string(c.mark) == "-");
        EXPECT_NEAR(t.s.clock.julianDate, c.jd, 1e-8) << c.utText;
    }
}

TEST(ComputeTimes, SiderealTimeAndItsParts) {
    Fresh t;
    SetLocal(t.s, 1980, 1, 1, 0, 0, 0);
    ComputeTimes(t.s);
    EXPECT_DOUBLE_EQ(t.s.clock.siderealTime, 6.65438028);  // GST0 of the origin

    // Local sidereal time is Greenwich's minus the west longitude; the minutes
    // of an east longitude with 0 whole degrees take the sign of the radians.
    SetLocal(t.s, 1980, 1, 1, 1, 0, 0);
    ComputeTimes(t.s);
    const double greenwich = 6.65438028 + 1 + 0.06570983 / 24;  // an hour's gain on the 1980 value
    EXPECT_NEAR(t.s.clock.siderealTime, greenwich, 1e-12);
    t.s.observer.longitudeDegrees = 75;
    t.s.observer.longitudeMinutes = 30;
    t.s.observer.longitude = 75.5 / nocta::kDegreesPerRadian;
    ComputeTimes(t.s);
    EXPECT_NEAR(t.s.clock.siderealTime, greenwich - 75.5 / 15, 1e-12);
    t.s.observer.longitudeDegrees = 0;
    t.s.observer.longitudeMinutes = 30;
    t.s.observer.longitude = -0.5 / nocta::kDegreesPerRadian;
    ComputeTimes(t.s);
    EXPECT_NEAR(t.s.clock.siderealTime, greenwich + 0.5 / 15, 1e-12);

    // 7.65438028 + 0.06570983 / 24 + 0.5 / 15 = 7.690451... h = 7 h 41 m 25.6 s.
    EXPECT_EQ(t.s.clock.siderealHours, 7);
    EXPECT_EQ(t.s.clock.siderealMinutes, 41);
    EXPECT_EQ(t.s.clock.siderealSeconds, 25);
}

TEST(ComputeTimes, SiderealFold) {
    struct Case {
        double raw, folded;
    };
    for (const Case& c : std::vector<Case>{{24, 24},
                                           {48, 24},
                                           {25.5, 1.5},
                                           {240.5, 0.5},
                                           {5000.25, 8.25},
                                           {-0.5, 23.5},
                                           {-24, 0},
                                           {-30, 18},
                                           {0, 0}}) {
        EXPECT_DOUBLE_EQ(FoldSiderealTime(c.raw), c.folded) << c.raw;
    }
    // A garbage value far out of range ends in range instead of looping.
    double huge = FoldSiderealTime(1e300);
    EXPECT_TRUE(huge >= 0 && huge <= 24);
    EXPECT_EQ(FoldSiderealTime(std::nan("")), 0);
}

TEST(ComputeTimes, MinutesThatWouldShowAs60CarryInUTText) {
    Fresh t;
    SetLocal(t.s, 2024, 5, 5, 10, 0, 0);
    t.s.clock.minuteText = "59.7";  // typed with decimals
    t.s.clock.minute = 59.7;
    ComputeTimes(t.s);
    EXPECT_EQ(t.s.clock.utTimeText, "11:00");
}

TEST(ZoneLetters, Table) {
    struct Case {
        double standardOffset;
        bool daylight, manual;
        const char* letters;
    };
    const std::vector<Case> cases = {
        {5, false, false, "EST"},    {5, true, false, "EDT"},   {5, true, true, "EST"},     {0, false, false, "GMT"},
        {0, true, false, "BST"},     {-1, false, false, "CET"}, {-1, true, false, "CES"},   {-10, true, false, "AED"},
        {-9.5, false, false, "UNK"}, {8, true, false, "PDT"},   {9, false, false, "AKS"},   {10, false, false, "HST"},
        {-3, false, false, "MSK"},   {4, false, false, "AST"},  {5.5, false, false, "UNK"}, {-5.5, true, false, "UNK"},
        {3, false, false, "UNK"},    {12, false, false, "UNK"},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.s.clock.standardGmtOffset = c.standardOffset;
        t.s.clock.gmtOffsetManual = c.manual;
        t.clock.zone.daylightNow = c.daylight;
        SetZoneLetters(t.app.platform.clock, t.app.state.clock);
        EXPECT_EQ(t.s.clock.zoneLetter1 + t.s.clock.zoneLetter2 + t.s.clock.zoneLetter3, c.letters) << c.standardOffset;
    }
}

TEST(ZoneOffset, FromTheComputersZone) {
    struct Case {
        double bias, daylightBias;
        bool daylightNow;
        double offset, standard;
    };
    const std::vector<Case> cases = {
        {300, -60, true, 4, 5},        // New York in summer
        {300, -60, false, 5, 5},       // and in winter
        {-600, -60, true, -11, -10},   // Sydney in January
        {-330, 0, false, -5.5, -5.5},  // India
        {-345, 0, false, -5.75, -5.75},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.clock.zone = {c.bias, 0, c.daylightBias, c.daylightNow};
        EXPECT_DOUBLE_EQ(GetZoneOffset(t.app.platform.clock, t.app.state.clock), c.offset) << c.bias;
        EXPECT_DOUBLE_EQ(t.s.clock.standardGmtOffset, c.standard);
        EXPECT_EQ(IsDaylightTime(t.app.platform.clock), c.daylightNow);
    }
}

TEST(ReadSystemClock, CopiesTheClockOnlyInRealTime) {
    Fresh t;
    t.clock.now = {2024, 3, 7, 9, 5, 0};
    t.s.object.riseSetValid = true;
    ReadSystemClock(t.app.platform.clock, t.app.state.clock, t.app.state.object);
    EXPECT_EQ(t.s.clock.monthText, "03");
    EXPECT_EQ(t.s.clock.dayText, "07");
    EXPECT_EQ(t.s.clock.yearText, "2024");
    EXPECT_EQ(t.s.clock.hourText, "09");
    EXPECT_EQ(t.s.clock.minuteText, "05");
    EXPECT_EQ(t.s.clock.secondText, "00");
    EXPECT_EQ(t.s.clock.year, 2024);
    EXPECT_EQ(t.s.clock.day, 7);
    EXPECT_EQ(t.s.clock.minute, 5);
    EXPECT_FALSE(t.s.object.riseSetValid);  // a new minute: rise and set are due

    t.s.object.riseSetValid = true;
    t.clock.now = {2024, 3, 7, 9, 5, 1};
    ReadSystemClock(t.app.platform.clock, t.app.state.clock, t.app.state.object);
    EXPECT_TRUE(t.s.object.riseSetValid);

    t.s.clock.realTime = false;
    t.clock.now = {2030, 12, 31, 23, 59, 59};
    ReadSystemClock(t.app.platform.clock, t.app.state.clock, t.app.state.object);
    EXPECT_EQ(t.s.clock.yearText, "2024");
    EXPECT_EQ(t.s.clock.secondText, "01");
}

TEST(ChooseDateOrder, UnitedStatesArea) {
    struct Case {
        double lat, lon;
        bool us;
    };
    for (const Case& c : std::vector<Case>{{40, 74, true},
                                           {32, 56, true},
                                           {61, 150, true},
                                           {31, 60, true},
                                           {24, 114, true},
                                           {24, 115, false},
                                           {31, 120, false},
                                           {23, 100, false},
                                           {40, 55, false},
                                           {51, 0, false},
                                           {-33, -151, false}}) {
        ProgramState s;
        s.observer.latitudeDegrees = c.lat;
        s.observer.longitudeDegrees = c.lon;
        ChooseDateOrder(s);
        EXPECT_EQ(s.clock.usDateOrder, c.us) << c.lat << " " << c.lon;
    }
}

TEST(ClockDisplays, Captions) {
    Fresh t;
    t.s.appearance.foreColour = 0x1234;
    SetLocal(t.s, 2024, 3, 7, 21, 5, 9);
    t.s.clock.zoneLetter1 = "E", t.s.clock.zoneLetter2 = "S", t.s.clock.zoneLetter3 = "T";
    t.s.clock.gmtOffset = 5;

    ShowDate(t.app);
    EXPECT_EQ(t.app.mainWindow.dateLabel.caption, "07-03-2024");
    t.s.clock.usDateOrder = true;
    ShowDate(t.app);
    EXPECT_EQ(t.app.mainWindow.dateLabel.caption, "03-07-2024");
    EXPECT_EQ(t.app.mainWindow.dateLabel.foreColour, 0x1234u);

    ShowTime(t.app);
    EXPECT_EQ(t.app.mainWindow.timeLabel.caption, "21:05:09  EST");
    EXPECT_EQ(t.app.mainWindow.timeLabel.foreColour, 0x1234u);
    EXPECT_FALSE(t.app.mainWindow.realTimeButton.visible);
    EXPECT_FALSE(t.app.mainWindow.realTimeButton.enabled);
    t.s.clock.realTime = false;
    t.s.clock.secondText = "59.6";  // a typed value that would show as 60
    ShowTime(t.app);
    EXPECT_EQ(t.app.mainWindow.timeLabel.caption, "21:06:00  EST");
    EXPECT_TRUE(t.app.mainWindow.realTimeButton.visible);
    EXPECT_TRUE(t.app.mainWindow.realTimeButton.enabled);

    t.s.clock.secondText = "09";
    t.s.clock.second = 9;
    ShowUniversalTime(t.app);  // recomputes the times first
    EXPECT_EQ(t.app.mainWindow.universalTimeLabel.caption, "GMT   =  02:05:09 +");
    EXPECT_DOUBLE_EQ(t.s.clock.utHour, 2);
    EXPECT_EQ(t.app.mainWindow.universalTimeLabel.foreColour, 0x1234u);

    t.s.clock.siderealHours = 24, t.s.clock.siderealMinutes = 0, t.s.clock.siderealSeconds = 0;
    ShowSiderealTime(t.app);
    EXPECT_EQ(t.app.mainWindow.siderealTimeLabel.caption, "Sidereal Time =  24:00:00");
    t.s.clock.siderealHours = 3, t.s.clock.siderealMinutes = 7, t.s.clock.siderealSeconds = 44;
    ShowSiderealTime(t.app);
    EXPECT_EQ(t.app.mainWindow.siderealTimeLabel.caption, "Sidereal Time =  03:07:44");
    EXPECT_EQ(t.app.mainWindow.siderealTimeLabel.foreColour, 0x1234u);
}

TEST(ClockDisplays, ObservingLogButtonFollowsObjectAndAltitude) {
    struct Case {
        int16_t status;
        const char* altitudeText;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{0, " 45", false},
                                           {2, " 45", true},
                                           {2, " 1", true},
                                           {2, " 0", false},
                                           {2, "-0", false},
                                           {1, "-12", false}}) {
        Fresh t;
        SetLocal(t.s, 2024, 3, 7, 21, 5, 9);
        t.s.object.source = static_cast<ObjectSource>(c.status);
        t.s.object.altitudeText = c.altitudeText;
        ShowUniversalTime(t.app);
        EXPECT_EQ(t.app.mainWindow.observingLogButton.visible, c.shown) << c.status << c.altitudeText;
        EXPECT_EQ(t.app.mainWindow.observingLogButton.enabled, c.shown) << c.status << c.altitudeText;
    }
}

// A fixed date shown before the dialog; the computer's clock says something else.
struct DialogApp : Fresh {
    DialogApp() {
        SetLocal(s, 2024, 3, 10, 20, 15, 30);
        s.clock.realTime = true;
        ComputeTimes(s);
        clock.now = {2025, 9, 1, 22, 0, 0};
        clock.zone = {300, 0, -60, true};
        timer.running = true;
    }
    std::string JulianTitle() const { return "JulianDate = " + FormatDigits(s.clock.julianDate, "0000000.00000"); }
};

void ExpectAsked(const std::vector<AskedInput>& asked, const std::vector<AskedInput>& expected) {
    ASSERT_EQ(asked.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(asked[i].prompt, expected[i].prompt) << "question " << i;
        EXPECT_EQ(asked[i].title, expected[i].title) << "question " << i;
        EXPECT_EQ(asked[i].defaultText, expected[i].defaultText) << "question " << i;
    }
}

TEST(DateDialog, AsksUntilTheDateIsValid) {
    DialogApp t;
    const std::string title = t.JulianTitle();
    EXPECT_EQ(title, "JulianDate = 2460380.34410");
    // Month 13 and 0 refused, then February; day 30 and an empty answer
    // refused, then 29; years that are not leap years refused, then 2024.
    t.dialogs.inputAnswers = {"13", "0", "2", "30", "", "29", "2023", "2100", "1976", "", "2024"};
    OnDate(t.app);
    ExpectAsked(t.dialogs.inputsAsked, {{kMonthPrompt, title, "03"},
                                        {kMonthPrompt, "", ""},
                                        {kMonthPrompt, "", ""},
                                        {"Input date", "Set Day of Month", "10"},
                                        {"Input date", "Set Day of Month", "10"},
                                        {"Input date", "Set Day of Month", "10"},
                                        {"Input year, 1980-2199", "Set The Year", "2024"},
                                        {"Must be valid leap year, 1980-2199", "Set The Year", "2024"},
                                        {"Must be valid leap year, 1980-2199, not 2100", "Set The Year", "2024"},
                                        {"Must be valid leap year, 1980-2199, not 2100", "Set The Year", "2024"},
                                        {"Must be valid leap year, 1980-2199, not 2100", "Set The Year", "2024"}});
    EXPECT_EQ(t.s.clock.monthText, "2");
    EXPECT_EQ(t.s.clock.dayText, "29");
    EXPECT_EQ(t.s.clock.yearText, "2024");
    EXPECT_EQ(t.s.clock.month, 2);
    EXPECT_EQ(t.s.clock.day, 29);
    EXPECT_EQ(t.s.clock.year, 2024);
    EXPECT_FALSE(t.s.clock.realTime);
    EXPECT_FALSE(t.s.object.riseSetValid);
    EXPECT_EQ(t.app.mainWindow.dateLabel.caption, "29-2-2024");
    EXPECT_EQ(t.timer.stops, 1);
    EXPECT_TRUE(t.timer.running);
}

TEST(DateDialog, OrdinaryYearsAndDecimalsAreKeptAsTyped) {
    DialogApp t;
    t.dialogs.inputAnswers = {"7.4", "31", "1979", "2200", "2101"};
    OnDate(t.app);
    ASSERT_EQ(t.dialogs.inputsAsked.size(), 5u);
    EXPECT_EQ(t.dialogs.inputsAsked[4].prompt, "Input year, 1980-2199");
    EXPECT_EQ(t.s.clock.monthText, "7.4");
    EXPECT_EQ(t.s.clock.dayText, "31");
    EXPECT_EQ(t.s.clock.yearText, "2101");
}

TEST(DateDialog, CancelOnTheMonthReturnsToRealTime) {
    DialogApp t;
    t.s.clock.realTime = false;
    t.s.clock.gmtOffset = 0;
    t.dialogs.inputAnswers = {""};
    OnDate(t.app);
    EXPECT_EQ(t.dialogs.inputsAsked.size(), 1u);
    EXPECT_TRUE(t.s.clock.realTime);
    EXPECT_EQ(t.s.clock.yearText, "2025");
    EXPECT_EQ(t.s.clock.monthText, "09");
    EXPECT_DOUBLE_EQ(t.s.clock.gmtOffset, 4);  // the computer's zone, daylight saving included
    EXPECT_EQ(t.s.clock.zoneLetter1 + t.s.clock.zoneLetter2 + t.s.clock.zoneLetter3, "EDT");
    EXPECT_TRUE(t.timer.running);
    EXPECT_EQ(t.app.mainWindow.dateLabel.caption, "01-09-2025");
}

// Angle (arcsec) between the current object and a place in hours and degrees.
double SeparationArcsec(const ProgramState& s, double raHours, double decDegrees) {
    const double r = 3.141592653589793 / 180;
    const double ra = (s.object.position.raHours + s.object.position.raMinutes / 60) * 15 * r;
    const double dec = DeclinationFromSignFlag(s.object.position) * r;
    const double c = std::sin(dec) * std::sin(decDegrees * r) +
                     std::cos(dec) * std::cos(decDegrees * r) * std::cos(ra - raHours * 15 * r);
    return std::acos(std::min(1.0, c)) / r * 3600;
}

// A catalog object at the epoch of the date shown (as a record load leaves it).
void SelectObject(ProgramState& s) {
    s.object.source = ObjectSource::Record;
    s.object.body = Body::None;
    s.object.position.raHours = 5, s.object.position.raMinutes = 35.3, s.object.position.decDegrees = -5,
    s.object.position.decMinutes = 23.4, s.object.position.decSign = 1;
}

TEST(DateDialog, PrecessesTheObjectToTheNewYear) {
    DialogApp t;
    SelectObject(t.s);
    t.dialogs.inputAnswers = {"7", "4", "2050"};
    OnDate(t.app);
    EXPECT_EQ(t.s.object.precessFromEpoch, 2024);
    EXPECT_EQ(t.s.object.precessToEpoch, 2051);  // July 2050
    // 5h 35.3m -5 deg 23.4' from 2024 to 2051 by the IAU 2006 matrix (erfa.bp06):
    // 5.6104606 h, -5.3742687 deg; the first-order method within 12".
    EXPECT_LT(SeparationArcsec(t.s, 5.6104606, -5.3742687), 12);
}

TEST(DateDialog, RepeatingTheSameLateDateDoesNotDriftTheObject) {
    // The coordinates are held at the epoch of date (the year after, from
    // July on); entering the same date again must not precess them once more.
    DialogApp t;
    SetLocal(t.s, 2024, 8, 10, 20, 15, 30);
    ComputeTimes(t.s);
    SelectObject(t.s);
    for (int i = 0; i < 3; ++i) {
        t.dialogs.inputAnswers = {"08", "10", "2024"};
        OnDate(t.app);
    }
    EXPECT_EQ(t.s.object.position.raHours, 5);
    EXPECT_NEAR(t.s.object.position.raMinutes, 35.3, 1e-9);
    EXPECT_NEAR(t.s.object.position.decMinutes, 23.4, 1e-9);
}

TEST(TimeDialog, AsksUntilTheTimeIsValid) {
    DialogApp t;
    const std::string title = t.JulianTitle();
    // Hour 24 refused, then an empty answer counts as 0; minutes 60 refused,
    // text counts as 0; seconds -1 and 59.5 refused, decimals kept as typed.
    t.dialogs.inputAnswers = {"24", "", "60", "abc", "-1", "59.5", "7.25"};
    OnTime(t.app);
    ExpectAsked(t.dialogs.inputsAsked, {{kHourPrompt, title, "20"},
                                        {kHourPrompt, "Input Hour", "20"},
                                        {"Input minutes, 0-59", "Input Minutes", "15"},
                                        {"Input minutes, 0-59", "Input Minutes", "15"},
                                        {"Input seconds, 0-59", "Input Seconds", "30"},
                                        {"Input seconds, 0-59", "Input Seconds", "30"},
                                        {"Input seconds, 0-59", "Input Seconds", "30"}});
    EXPECT_EQ(t.s.clock.hourText, "");
    EXPECT_EQ(t.s.clock.minuteText, "abc");
    EXPECT_EQ(t.s.clock.secondText, "7.25");
    EXPECT_EQ(t.s.clock.hour, 0);
    EXPECT_EQ(t.s.clock.minute, 0);
    EXPECT_EQ(t.s.clock.second, 7.25);
    EXPECT_FALSE(t.s.clock.realTime);
    EXPECT_FALSE(t.s.object.riseSetValid);
    EXPECT_EQ(t.app.mainWindow.timeLabel.caption, "00:00:07  ");
    EXPECT_TRUE(t.app.mainWindow.realTimeButton.visible);
    EXPECT_EQ(t.timer.stops, 1);
    EXPECT_TRUE(t.timer.running);
}

TEST(TimeDialog, CancelOnTheHourReturnsToRealTime) {
    DialogApp t;
    t.s.clock.realTime = false;
    t.dialogs.inputAnswers = {""};
    OnTime(t.app);
    EXPECT_EQ(t.dialogs.inputsAsked.size(), 1u);
    EXPECT_TRUE(t.s.clock.realTime);
    EXPECT_EQ(t.s.clock.hourText, "22");
    EXPECT_EQ(t.app.mainWindow.timeLabel.caption, "22:00:00  EDT");
    EXPECT_FALSE(t.app.mainWindow.realTimeButton.visible);
    EXPECT_TRUE(t.timer.running);
}

TEST(BackToRealTime, ReadsTheClockAndPrecessesToTheRealYear) {
    DialogApp t;
    t.s.clock.realTime = false;
    t.timer.running = false;
    SelectObject(t.s);
    OnBackToRealTime(t.app);
    EXPECT_TRUE(t.s.clock.realTime);
    EXPECT_EQ(t.s.clock.yearText, "2025");
    EXPECT_DOUBLE_EQ(t.s.clock.gmtOffset, 4);
    EXPECT_DOUBLE_EQ(t.s.clock.standardGmtOffset, 5);
    EXPECT_EQ(t.s.object.precessFromEpoch, 2024);
    EXPECT_EQ(t.s.object.precessToEpoch, 2026);  // September 2025
    // From 2024 to 2026 by the IAU 2006 matrix (erfa.bp06): 5.5899722 h, -5.3888050 deg.
    EXPECT_LT(SeparationArcsec(t.s, 5.5899722, -5.3888050), 12);
    EXPECT_TRUE(t.timer.running);
    // The full refresh ran: the time fields show the real clock.
    EXPECT_EQ(t.app.mainWindow.timeLabel.caption, "22:00:00  EDT");
    EXPECT_EQ(t.app.mainWindow.universalTimeLabel.caption, "GMT   =  02:00:00 +");
}

TEST(BackToRealTime, KeepsAnOffsetTheUserSetByHand) {
    DialogApp t;
    t.s.clock.gmtOffsetManual = true;
    t.s.clock.gmtOffset = -9.5;
    OnBackToRealTime(t.app);
    EXPECT_DOUBLE_EQ(t.s.clock.gmtOffset, -9.5);
    EXPECT_DOUBLE_EQ(t.s.clock.standardGmtOffset, -9.5);
    EXPECT_EQ(t.s.clock.zoneLetter1 + t.s.clock.zoneLetter2 + t.s.clock.zoneLetter3, "UNK");
    t.s.clock.gmtOffset = 5;
    OnBackToRealTime(t.app);
    EXPECT_EQ(t.s.clock.zoneLetter1 + t.s.clock.zoneLetter2 + t.s.clock.zoneLetter3, "EST");  // no daylight letters
}

}  // namespace
}  // namespace nocta
