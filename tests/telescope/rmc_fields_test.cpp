// RMC and GGA sentence fields as the kernel reads them, and the observer's place set from
// signed degrees and minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "kernel/nmea.h"
#include "state/observer_place.h"

namespace nocta::testing {
namespace {

TEST(RmcFields, PublishedAndReceiverSentences) {
    struct Case {
        const char* sentence;
        int hour, minute;
        double seconds;
        int day, month;
        const char* year;
        double latDeg, latMin;
        bool south, latZero;
        double lonDeg, lonMin;
        bool east;
    };
    const Case cases[] = {
        // The example of the NMEA 0183 sentence descriptions, with its checksum.
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 12, 35, 19, 23, 3, "94", 48, 7.038,
         false, false, 11, 31, true},
        // A multi-constellation receiver, fractional seconds, no checksum, south and west, zero degrees.
        {"$GNRMC,235958.75,A,0012.5,S,17959.99,W,,,311299,,,A", 23, 59, 58.75, 31, 12, "99", 0, 12.5, true, true, 179,
         59.99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        std::optional<RmcFix> fix = ParseRmc(c.sentence);
        ASSERT_TRUE(fix.has_value());
        EXPECT_EQ(fix->hour, c.hour);
        EXPECT_EQ(fix->minute, c.minute);
        EXPECT_EQ(fix->seconds, c.seconds);
        EXPECT_EQ(fix->day, c.day);
        EXPECT_EQ(fix->month, c.month);
        EXPECT_EQ(fix->yearDigits, c.year);
        EXPECT_EQ(fix->latitudeDegrees, c.latDeg);
        EXPECT_DOUBLE_EQ(fix->latitudeMinutes, c.latMin);
        EXPECT_EQ(fix->south, c.south);
        EXPECT_EQ(fix->latitudeZeroDegrees, c.latZero);
        EXPECT_EQ(fix->longitudeDegrees, c.lonDeg);
        EXPECT_DOUBLE_EQ(fix->longitudeMinutes, c.lonMin);
        EXPECT_EQ(fix->east, c.east);
    }
}

TEST(RmcFields, OutOfRangeFieldsAreRefused) {
    for (const char* sentence : {
             "$GPRMC,243519,A,4807.038,N,01131.000,E,,,230394,,",  // hour 24
             "$GPRMC,123519,A,9107.038,N,01131.000,E,,,230394,,",  // latitude 91
             "$GPRMC,123519,A,4860.000,N,01131.000,E,,,230394,,",  // 60 minutes
             "$GPRMC,123519,A,4807.038,N,18100.000,E,,,230394,,",  // longitude 181
             "$GPRMC,123519,A,4807.038,N,01131.000,E,,,000394,,",  // day 0
             "$GPRMC,123519,A,4807.038,N,01131.000,E,,,230394,,*00",
             "$GPRMC,123519,A,.807038,N,01131.000,E,,,230394,,",  // a field starting with its point
         }) {
        EXPECT_FALSE(ParseRmc(sentence).has_value()) << sentence;
    }
}

// GGA: the antenna's altitude above mean sea level plus the geoid's separation is its height
// above the WGS84 ellipsoid.
TEST(GgaFields, HeightAboveTheEllipsoid) {
    struct Case {
        const char* what;
        const char* sentence;
        std::optional<double> height;  // metres
    };
    const Case cases[] = {
        {"the example of the NMEA 0183 sentence descriptions, with its checksum",
         "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", 592.3},
        {"below sea level, differential fix, another talker",
         "$GNGGA,081502.00,3133.4417,N,03521.9021,E,2,12,0.7,-430.2,M,18.6,M,3.0,0137*7F", -411.6},
        {"no separation given: the altitude alone",
         "$GPGGA,001002.00,0013.0000,S,07831.0000,W,1,05,1.8,2821.0,M,,M,,*44", 2821.0},
        {"no checksum, the sentence ending after the separation",
         "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M", 592.3},
        {"no fix", "$GPGGA,001002.00,0013.0000,S,07831.0000,W,0,00,99.9,,,,,,*67", std::nullopt},
        {"dead reckoning only", "$GPGGA,001002.00,0013.0000,S,07831.0000,W,6,04,2.0,2821.0,M,29.0,M,,*5C",
         std::nullopt},
        {"feet", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,1789.4,F,46.9,M,,*7F", std::nullopt},
        {"garbled digits", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,54x.4,M,46.9,M,,*0A", std::nullopt},
        {"garbled separation", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,4-6.9,M,,*6A", std::nullopt},
        {"35 km up", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,35000.0,M,46.9,M,,*41", std::nullopt},
        {"checksum wrong", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", std::nullopt},
        {"cut before the altitude's unit", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4", std::nullopt},
        {"an RMC sentence", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<double> height = GgaEllipsoidHeight(c.sentence);
        ASSERT_EQ(height.has_value(), c.height.has_value());
        if (height) {
            EXPECT_NEAR(*height, *c.height, 1e-9);
        }
    }
}

TEST(ObserverPlace, SignsFlagsRadiansAndCappedMinutes) {
    constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
    struct Case {
        double degrees, minutes;
        bool negative;
        const char* sign;
        int flag;
        double expectedDegrees;  // of the place, for the radians
        double shownMinutes;
    };
    const Case cases[] = {
        {48, 30, false, "", 1, 48.5, 30},
        {-33, 52.2, true, "-", 1, -33.87, 52.2},
        {0, 30, true, "-", -1, -0.5, 30},  // a zero degree count keeps its side in the flag
        {0, 30, false, "", 1, 0.5, 30},
        {12, 59.99999, false, "", 1, 12 + 59.99999 / 60, 59.9999},  // radians from the minutes as given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees + c.minutes / 100);
        Observer o;
        // A new place has no known height (a device that gives one sets it afterwards).
        o.heightMetres = 2850;
        SetObserverLatitude(o, c.degrees, c.minutes, c.negative);
        EXPECT_EQ(o.heightMetres, 0);
        o.heightMetres = 2850;
        SetObserverLongitude(o, c.degrees, c.minutes, c.negative);
        EXPECT_EQ(o.heightMetres, 0);
        EXPECT_EQ(o.latitudeSign, c.sign);
        EXPECT_EQ(o.latitudeSignFlag, c.flag);
        EXPECT_EQ(o.latitudeDegrees, c.degrees);
        EXPECT_EQ(o.latitudeMinutes, c.shownMinutes);
        EXPECT_NEAR(o.latitude * kDegreesPerRadian, c.expectedDegrees,
                    1e-7);  // the program's factor is 57.29577957855229
        EXPECT_EQ(o.longitudeSign, c.sign);
        EXPECT_EQ(o.longitudeSignFlag, c.flag);
        EXPECT_NEAR(o.longitude * kDegreesPerRadian, c.expectedDegrees, 1e-7);
    }
}

}  // namespace
}  // namespace nocta::testing
