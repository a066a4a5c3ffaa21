// A program left running across a daylight-saving change: every refresh in
// real time takes the zone's offset and letters of that instant.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "actions/clock_actions.h"
#include "actions/main_window_actions.h"
#include "actions/solar_system_list.h"
#include "platform/posix/posix_clock.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/main_window_model.h"
#include "state/solar_system.h"
#include "state/zone_now.h"
#include "support/fake_platform.h"
#include "views/clock_view.h"
#include "views/main_window.h"

namespace nocta {
namespace {

// The computer's clock at an instant the test sets, local time and zone from
// the tz database for TZ; each reading may move the instant on (a clock that
// ticks between two readings).
class InstantClock : public Clock {
public:
    std::time_t instant = 0;
    int stepPerReading = 0;
    LocalDateTime Now() override {
        std::time_t t = Next();
        std::tm local{};
        localtime_r(&t, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    }
    ZoneInfo Zone() override { return ZoneAt(Next()); }
    bool SetSystemClockUT(const UtDateTime&) override { return false; }

private:
    std::time_t Next() {
        std::time_t t = instant;
        instant += stepPerReading;
        return t;
    }
};

std::time_t Utc(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = hour, t.tm_min = minute;
    return timegm(&t);
}

std::string UtText(std::time_t t) {
    std::tm u{};
    gmtime_r(&t, &u);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", u.tm_hour, u.tm_min);
    return text;
}

class ZoneChange : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    struct Running {
        InstantClock clock;
        testing::FakeDialogs dialogs;
        testing::FakeDesktop desktop;
        testing::FakeEvents events;
        testing::FakeTimer timer;
        testing::FakeColours colours;
        Platform platform{clock, dialogs, desktop, events, timer, colours};
        App app{platform};
        ProgramState& s = app.state;

        // Started (the offset and letters taken once, as at start-up) at `start`.
        explicit Running(std::time_t start) {
            InitialiseMainWindow(app.mainWindow);
            FillCalendarTables(s);
            FillSolarSystemTables(s);
            clock.instant = start;
            s.clock.gmtOffset = GetZoneOffset(app.platform.clock, app.state.clock);
            SetZoneLetters(app.platform.clock, app.state.clock);
            ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        }
        std::string Letters() const { return s.clock.zoneLetter1 + s.clock.zoneLetter2 + s.clock.zoneLetter3; }
    };

private:
    std::optional<std::string> saved_;
};

TEST_F(ZoneChange, EachRefreshTakesTheOffsetOfItsInstant) {
    struct Case {
        const char* zone;
        std::time_t change;  // UT instant of the change
        const char* before;
        const char* after;
        double offsetBefore, offsetAfter;  // hours local -> UT
    };
    const Case cases[] = {
        {"America/New_York", Utc(2026, 3, 8, 7, 0), "EST", "EDT", 5, 4},
        {"America/New_York", Utc(2026, 11, 1, 6, 0), "EDT", "EST", 4, 5},
        {"Europe/Berlin", Utc(2026, 3, 29, 1, 0), "CET", "CES", -1, -2},
        {"Europe/Berlin", Utc(2026, 10, 25, 1, 0), "CES", "CET", -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.before + " to " + c.after);
        setenv("TZ", c.zone, 1);
        tzset();
        Running r(c.change - 3 * 3600);  // started three hours before the change
        for (int seconds : {-90, -1, 0, 90, 3 * 3600}) {
            SCOPED_TRACE(seconds);
            std::time_t now = c.change + seconds;
            r.clock.instant = now;
            RefreshAll(r.app);  // the refresh
            const bool after = seconds >= 0;
            EXPECT_EQ(r.Letters(), after ? c.after : c.before);
            EXPECT_DOUBLE_EQ(r.s.clock.gmtOffset, after ? c.offsetAfter : c.offsetBefore);
            EXPECT_EQ(r.s.clock.utTimeText, UtText(now));
            EXPECT_NE(r.app.mainWindow.timeLabel.caption.find(after ? c.after : c.before), std::string::npos);
            EXPECT_NE(r.app.mainWindow.universalTimeLabel.caption.find(UtText(now)), std::string::npos)
                << r.app.mainWindow.universalTimeLabel.caption;
        }
    }
}

TEST_F(ZoneChange, AChangeBetweenTheReadingsOfOneRefresh) {
    setenv("TZ", "America/New_York", 1);
    tzset();
    const std::time_t change = Utc(2026, 3, 8, 7, 0);
    for (std::time_t first = change - 3; first <= change + 1; ++first) {
        Running r(change - 3600);
        r.clock.instant = first;
        r.clock.stepPerReading = 1;  // each reading one second later
        ReadClockAndZone(r.app.platform.clock, r.app.state.clock, r.app.state.object);
        ComputeTimes(r.s);
        // Whatever reading fell on which side, the time shown and the offset belong together.
        std::time_t shown =
            Utc(static_cast<int>(r.s.clock.year), static_cast<int>(r.s.clock.month), static_cast<int>(r.s.clock.day),
                static_cast<int>(r.s.clock.hour), static_cast<int>(r.s.clock.minute)) +
            static_cast<std::time_t>(r.s.clock.second) + static_cast<std::time_t>(r.s.clock.gmtOffset * 3600);
        EXPECT_GE(shown, first) << first - change;
        EXPECT_LE(shown, first + 3) << first - change;
    }
}

TEST_F(ZoneChange, TheUsersOwnOffsetAndFictitiousTimeStayAsTheyAre) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const std::time_t change = Utc(2026, 3, 29, 1, 0);
    Running manual(change - 60);
    manual.s.clock.gmtOffsetManual = true;
    manual.s.clock.gmtOffset = -1.5f;
    manual.clock.instant = change + 60;
    RefreshAll(manual.app);
    EXPECT_DOUBLE_EQ(manual.s.clock.gmtOffset, -1.5);

    Running fixed(change - 60);
    fixed.s.clock.realTime = false;
    fixed.clock.instant = change + 60;
    RefreshAll(fixed.app);
    EXPECT_DOUBLE_EQ(fixed.s.clock.gmtOffset, -1);
    EXPECT_EQ(fixed.Letters(), "CET");
}

}  // namespace
}  // namespace nocta
