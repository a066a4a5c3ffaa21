// The computer's time zone from the tz database (TZ set for the test process
// only), and what the program makes of it: offset and zone letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/posix_clock.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

constexpr std::time_t kJanuary = 1705320000;  // 2024-01-15 12:00 UT
constexpr std::time_t kJuly = 1721044800;     // 2024-07-15 12:00 UT

class PosixZone : public ::testing::Test {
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
    static ZoneInfo In(const char* zone, std::time_t when) {
        setenv("TZ", zone, 1);
        tzset();
        return ZoneAt(when);
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(PosixZone, BiasesAndDaylightSaving) {
    struct Case {
        const char* zone;
        std::time_t when;
        double bias, daylightBias;
        bool daylightNow;
        double offset;  // hours local -> UT, as the program takes it
        const char* letters;
    };
    const std::vector<Case> cases = {
        {"America/New_York", kJanuary, 300, -60, false, 5, "EST"},
        {"America/New_York", kJuly, 300, -60, true, 4, "EDT"},
        {"America/Los_Angeles", kJuly, 480, -60, true, 7, "PDT"},
        {"Europe/London", kJanuary, 0, -60, false, 0, "GMT"},
        {"Europe/London", kJuly, 0, -60, true, -1, "BST"},
        // The tz database marks Irish winter time as the daylight period;
        // the program sees GMT in winter and summer time in July all the same.
        {"Europe/Dublin", kJanuary, 0, -60, false, 0, "GMT"},
        {"Europe/Dublin", kJuly, 0, -60, true, -1, "BST"},
        {"Europe/Berlin", kJuly, -60, -60, true, -2, "CES"},
        {"Australia/Sydney", kJanuary, -600, -60, true, -11, "AED"},
        {"Australia/Sydney", kJuly, -600, -60, false, -10, "AES"},
        {"Asia/Kolkata", kJuly, -330, 0, false, -5.5, "UNK"},
        {"UTC", kJuly, 0, 0, false, 0, "GMT"},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.zone) + (c.when == kJuly ? " July" : " January");
        ZoneInfo zone = In(c.zone, c.when);
        EXPECT_DOUBLE_EQ(zone.biasMinutes, c.bias) << what;
        EXPECT_DOUBLE_EQ(zone.standardBiasMinutes, 0) << what;
        EXPECT_DOUBLE_EQ(zone.daylightBiasMinutes, c.daylightBias) << what;
        EXPECT_EQ(zone.daylightNow, c.daylightNow) << what;

        testing::TestApp t;
        t.clock.zone = zone;
        EXPECT_DOUBLE_EQ(GetZoneOffset(t.app.platform.clock, t.app.state.clock), c.offset) << what;
        SetZoneLetters(t.app.platform.clock, t.app.state.clock);
        EXPECT_EQ(t.s.clock.zoneLetter1 + t.s.clock.zoneLetter2 + t.s.clock.zoneLetter3, c.letters) << what;
    }
}

TEST_F(PosixZone, LocalTimeFollowsTZ) {
    setenv("TZ", "Asia/Tokyo", 1);  // UT + 9 h all year
    tzset();
    PosixClock clock;
    std::time_t before = std::time(nullptr);
    LocalDateTime now = clock.Now();
    std::tm shown{};
    shown.tm_year = now.year - 1900;
    shown.tm_mon = now.month - 1;
    shown.tm_mday = now.day;
    shown.tm_hour = now.hour;
    shown.tm_min = now.minute;
    shown.tm_sec = now.second;
    std::time_t asUT = timegm(&shown) - 9 * 3600;
    EXPECT_GE(asUT, before);
    EXPECT_LE(asUT, before + 2);
}

}  // namespace
}  // namespace nocta
