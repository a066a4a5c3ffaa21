// RMC sentences from a hand-held GPS receiver.
#include <gtest/gtest.h>

#include "actions/clock_setting.h"
#include "actions/gps.h"
#include "kernel/angles.h"
#include "kernel/nmea.h"
#include "state/clock_state.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"

namespace nocta::testing {
namespace {

// The standard example fix: 12:35:19 UT, 23 March (year digits 94),
// 48 deg 7.04' N, 11 deg 31' E.
const std::string kFix = "$GPRMC,123519,A,4807.04,N,01131.000,E,022.4,084.4,230394,003.1,W*";

std::string WithChecksum(const std::string& body) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < body.size() && body[i] != '*'; ++i) sum ^= static_cast<unsigned char>(body[i]);
    static const char* digits = "0123456789ABCDEF";
    return body + digits[sum >> 4] + digits[sum & 15];
}

// The example fix dated 23 March of the year the program was built.
std::string FixOfThisYear() {
    std::string fix = kFix;
    std::string digits = std::to_string(ProgramBuildYear() % 100 + 100).substr(1);
    return fix.replace(fix.find("230394"), 6, "2303" + digits);
}

struct Rmc : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.clock.now = {ProgramBuildYear(), 3, 20, 12, 0, 0};
        t.s.clock.year = ProgramBuildYear();
        t.s.observer.latitudeDegrees = 1;  // so that "nothing changed" shows
    }
};

TEST_F(Rmc, ValidFixSetsClockAndPlace) {
    ASSERT_TRUE(ParseRMC(t.app, WithChecksum(FixOfThisYear())));
    ASSERT_EQ(t.clock.clockSets.size(), 1u);
    const UtDateTime& set = t.clock.clockSets[0];
    EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute, set.second}),
              (std::vector<int>{ProgramBuildYear(), 3, 23, 12, 35, 20}));
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
    EXPECT_EQ(t.s.observer.latitudeDegrees, 48);
    EXPECT_NEAR(t.s.observer.latitudeMinutes, 7.04, 1e-12);
    EXPECT_EQ(t.s.observer.latitudeSign, "");
    EXPECT_EQ(t.s.observer.longitudeDegrees, -11);
    EXPECT_EQ(t.s.observer.longitudeMinutes, 31);
    EXPECT_EQ(t.s.observer.longitudeSign, "-");
    EXPECT_EQ(t.s.observer.longitudeSignFlag, 1);
    EXPECT_NEAR(t.s.observer.latitude, (48 + 7.04 / 60) / nocta::kDegreesPerRadian, 1e-12);
    EXPECT_NEAR(t.s.observer.longitude, -(11 + 31.0 / 60) / nocta::kDegreesPerRadian, 1e-12);
    EXPECT_TRUE(t.s.observer.locationFromGps);
    EXPECT_TRUE(t.s.files.configChanged);
}

TEST_F(Rmc, SentencesThatAreSkipped) {
    const std::string cases[] = {
        WithChecksum("$GPRMC,123519,V,4807.04,N,01131.000,E,022.4,084.4,230394,003.1,W*"),  // no fix
        WithChecksum("$GPRMC,123559,A,4807.04,N,01131.000,E,022.4,084.4,230394,003.1,W*"),  // 59 s
        WithChecksum("$GPRMC,123559.50,A,4807.04,N,01131.000,E,,,230394,,*"),
        kFix + "00",                                                         // checksum wrong
        "$GPRMC,123519,A,4807.04,N,01131.000,E,022.4,084.4,2303",            // truncated
        "$GPRMC,1235,A,4807.04,N,01131.000,E,022.4,084.4,230394,003.1,W",    // short time
        "$GPRMC,123519,A,48X7.04,N,01131.000,E,022.4,084.4,230394,003.1,W",  // garbage digits
        "$GPRMC,123519,A,4807.04,N,01131.000,E,022.4,084.4,231394,003.1,W",  // month 13
        std::string("$GPRMC,123519,A,4807.04,N,0113\0.000,E,022.4,084.4,230394,003.1,W", 64),
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
    };
    for (const std::string& sentence : cases) {
        EXPECT_FALSE(ParseRMC(t.app, sentence)) << sentence;
    }
    EXPECT_TRUE(t.clock.clockSets.empty());
    EXPECT_EQ(t.s.observer.latitudeDegrees, 1);
    EXPECT_FALSE(t.s.observer.locationFromGps);
}

TEST_F(Rmc, HalfAMinuteSouthAndOtherTalkers) {
    t.s.telescope.gpsLocationOnly = true;
    ASSERT_TRUE(ParseRMC(t.app, "$GNRMC,010203.00,A,0000.5,S,00000.5,E,,,010126,,,A"));
    EXPECT_TRUE(t.clock.clockSets.empty());  // location only
    EXPECT_EQ(t.s.observer.latitudeDegrees, 0);
    EXPECT_EQ(t.s.observer.latitudeSignFlag, -1);
    EXPECT_EQ(t.s.observer.latitudeSign, "-");
    EXPECT_EQ(t.s.observer.latitudeMinutes, 0.5);
    EXPECT_LT(t.s.observer.latitude, 0);
    EXPECT_EQ(t.s.observer.longitudeSignFlag, -1);
    EXPECT_LT(t.s.observer.longitude, 0);
}

TEST_F(Rmc, RefusedClockStillSetsThePlace) {
    t.clock.allowClockSet = false;
    EXPECT_TRUE(ParseRMC(t.app, WithChecksum(FixOfThisYear())));
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, ClockNotSetMessage(ClockSetResult::Refused, {}));
    EXPECT_NE(t.dialogs.messagesShown[0].text.find("The system will not accept GPS Time!"), std::string::npos);
    EXPECT_NE(t.dialogs.messagesShown[0].text.find("CAP_SYS_TIME"), std::string::npos);
    EXPECT_TRUE(t.s.clock.deviceTimeNotSet);
    EXPECT_EQ(t.s.observer.latitudeDegrees, 48);
}

TEST_F(Rmc, RolloverDatesNeverSetTheClock) {
    // 1994 read as 2094, and a receiver 1024 weeks behind reporting 1999 (2099).
    for (const char* date : {"230394", "060499"}) {
        SCOPED_TRACE(date);
        TestApp fresh;
        fresh.clock.now = {ProgramBuildYear(), 3, 20, 12, 0, 0};
        fresh.s.clock.year = ProgramBuildYear();
        std::string fix = kFix;
        fix.replace(fix.find("230394"), 6, date);
        EXPECT_TRUE(ParseRMC(fresh.app, WithChecksum(fix)));
        EXPECT_TRUE(fresh.clock.clockSets.empty());
        ASSERT_EQ(fresh.dialogs.messagesShown.size(), 1u);
        EXPECT_NE(fresh.dialogs.messagesShown[0].text.find("The time was not set"), std::string::npos);
        EXPECT_EQ(fresh.s.observer.latitudeDegrees, 48);
    }
}

TEST(DeviceDate, ARefusedDateNamesItsSourceAndTheDateAsSent) {
    const int year = ProgramBuildYear();
    const std::string next = std::to_string(year + 100);
    struct Case {
        const char* what;
        std::string rmcDate;  // a receiver's sentence; else an ISO fix from `source`
        std::string isoTime;
        TimeSource source;
        std::string message;  // how it begins
    };
    const Case cases[] = {
        {"receiver 1024 weeks behind", "060499", "", TimeSource::GpsReceiver,
         "The GPS receiver sent the date 060499 (day, month, year), which cannot be right (a receiver with the GPS "
         "week-number rollover fault?)."},
        {"gpsd, the same receiver", "", "1999-08-22T12:00:00.000Z", TimeSource::GpsReceiver,
         "The GPS receiver sent the date 1999-08-22, which cannot be right (a receiver with the GPS week-number "
         "rollover fault?)."},
        {"INDI mount never set", "", "2000-01-01T00:00:00Z", TimeSource::IndiMount,
         "The INDI mount sent the date 2000-01-01, which cannot be right (is the mount's date set?)."},
        // Two digits of this year would pass for this year.
        {"INDI mount a century ahead", "", next + "-03-20T12:00:00Z", TimeSource::IndiMount,
         "The INDI mount sent the date " + next + "-03-20, which cannot be right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp t;
        t.clock.now = {year, 3, 20, 12, 0, 0};
        t.s.clock.year = year;
        if (!c.rmcDate.empty()) {
            std::string fix = kFix;
            fix.replace(fix.find("230394"), 6, c.rmcDate);
            ASSERT_TRUE(ParseRMC(t.app, WithChecksum(fix)));
        } else {
            ASSERT_TRUE(ApplyIsoFix(t.app, GpsdFix{3, 48.1173, 11.516666667, c.isoTime, {}}, c.source));
        }
        EXPECT_TRUE(t.clock.clockSets.empty());
        ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
        const std::string& text = t.dialogs.messagesShown[0].text;
        EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
        EXPECT_NE(text.find("The time was not set; the location has been taken."), std::string::npos) << text;
        EXPECT_EQ(t.s.observer.latitudeDegrees, 48);
    }
}

TEST(DeviceDate, PlausibleOnlyFromTheBuildYearToAYearAhead) {
    struct Case {
        UtDateTime device;
        LocalDateTime computer;
        bool plausible;
    };
    const Case cases[] = {
        {{2026, 12, 18, 21, 0, 0}, {2026, 12, 18, 20, 0, 0}, true},
        {{2025, 12, 31, 23, 0, 0}, {2026, 1, 1, 0, 0, 0}, false},  // before the build year
        {{2026, 1, 1, 0, 0, 0}, {2025, 6, 1, 0, 0, 0}, true},      // the computer's clock was behind
        {{2027, 12, 18, 0, 0, 0}, {2026, 12, 18, 0, 0, 0}, true},  // a year on
        {{2028, 1, 1, 0, 0, 0}, {2026, 12, 18, 0, 0, 0}, false},
        {{2099, 4, 6, 0, 0, 0}, {2026, 12, 18, 0, 0, 0}, false},  // week-number rollover
        {{2007, 5, 3, 0, 0, 0}, {2026, 12, 18, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.year);
        EXPECT_EQ(PlausibleDeviceDate(c.device, c.computer, 2026), c.plausible);
    }
}

TEST(NmeaAssembler, SentencesAcrossReads) {
    NmeaAssembler assembler;
    std::vector<std::string> seen;
    auto keep = [&](const std::string& s) {
        seen.push_back(s);
        return false;
    };
    EXPECT_FALSE(assembler.Feed("noise$GPGSV,1,1*7", keep));
    EXPECT_FALSE(assembler.Feed("9\r\n$GPRMC,12", keep));
    EXPECT_FALSE(assembler.Feed("3519,A\r\n", keep));
    EXPECT_FALSE(
        assembler.Feed(std::string(300, 'x') + "$" + std::string(300, 'y') + "\r", keep));  // over-long: dropped
    EXPECT_EQ(seen, (std::vector<std::string>{"$GPGSV,1,1*79", "$GPRMC,123519,A"}));
    EXPECT_TRUE(assembler.Feed("$A\r$B\r", [](const std::string& s) { return s == "$A"; }));
}

TEST(NmeaAssembler, LineEndings) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR LF", "$GPGGA,1*00\r\n$GPRMC,2*00\r\n"},
        {"LF only", "$GPGGA,1*00\n$GPRMC,2*00\n"},
        {"CR only", "$GPGGA,1*00\r$GPRMC,2*00\r"},
        {"LF CR", "$GPGGA,1*00\n\r$GPRMC,2*00\n\r"},
    };
    for (const Case& c : cases) {
        NmeaAssembler assembler;
        std::vector<std::string> seen;
        // Byte by byte, so that an ending split from its sentence is seen too.
        for (char b : c.bytes)
            assembler.Feed(std::string(1, b), [&](const std::string& s) {
                seen.push_back(s);
                return false;
            });
        EXPECT_EQ(seen, (std::vector<std::string>{"$GPGGA,1*00", "$GPRMC,2*00"})) << c.name;
    }
}

}  // namespace
}  // namespace nocta::testing
