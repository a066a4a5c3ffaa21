#include <gtest/gtest.h>

#include <cmath>

#include "views/main_window.h"
#include "state/solar_system.h"
#include "actions/catalog_record.h"
#include "record_fixture.h"

namespace nocta {
namespace {

using testing::Record;

class RecordLoader : public testing::CatalogTest {};

const std::string kM31 = Record({{1, "M 31"}, {13, "NGC 224"}, {25, "Andromeda Gx"}, {37, "galaxy"}, {49, "And"},
                                 {62, "0.7123"}, {70, "41.2689"}, {90, "3.44"}, {97, "2000"}});

TEST_F(RecordLoader, FillsTheCurrentObjectFromTheColumns) {
    s.ObjectAddable = true;
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    EXPECT_EQ(s.Name1, "M 31        ");
    EXPECT_EQ(s.Name2, "NGC 224     ");
    EXPECT_EQ(s.Name3, "Andromeda Gx");
    EXPECT_EQ(s.Name5, "And         ");
    EXPECT_EQ(s.CurrentObjectKind, Body::None);
    EXPECT_EQ(s.RAHours, 0);
    EXPECT_NEAR(s.RAMinutes, 42.738, 1e-9);
    EXPECT_EQ(s.DecDegrees, 41);
    EXPECT_NEAR(s.DecMinutes, 16.134, 1e-9);
    EXPECT_EQ(s.DecSign, 1);
    EXPECT_EQ(s.MagnitudeText, " 3.44   ");
    EXPECT_DOUBLE_EQ(s.Magnitude, 3.44);
    EXPECT_EQ(s.CatalogEpoch, 2000);
    EXPECT_EQ(s.ObjectStatus, ObjectSource::Record);
    EXPECT_FALSE(s.ObjectAddable);
    EXPECT_FALSE(s.ObjectIsTransient);
    EXPECT_EQ(s.AcceptedCount, 1);
    EXPECT_EQ(s.RecordBuffer, kM31);
}

// Lines that are not clean 100-column records still load, missing or broken
// fields reading as blank or 0 and a missing epoch as 2000.
TEST_F(RecordLoader, ToleratesShortLongAndBrokenLines) {
    struct Case {
        const char* what;
        std::string line;
        std::string name1;
        double raHours, raMinutes, decDegrees, decMinutes, magnitude, epoch;
    };
    const Case cases[] = {
        {"short line", "M 31        NGC 224     Andromeda Gx", "M 31        ", 0, 0, 0, 0, 0, 2000},
        {"ends in the RA field", std::string(60, ' ').replace(0, 3, "M13") + "16.6948", "M13         ", 16, 0.6948 * 60, 0, 0, 0, 2000},
        {"longer than 100", kM31 + "1950 garbage beyond the record", "M 31        ", 0, 42.738, 41, 16.134, 3.44, 2000},
        {"non-numeric fields", Record({{1, "X"}, {61, "abc"}, {70, "north"}, {89, "faint"}, {97, "J2K"}}), "X           ", 0, 0, 0, 0, 0, 2000},
        {"CR LF left on", kM31 + "\r\n", "M 31        ", 0, 42.738, 41, 16.134, 3.44, 2000},
        {"lone CR left on", kM31 + "\r", "M 31        ", 0, 42.738, 41, 16.134, 3.44, 2000},
        {"empty line", "", std::string(12, ' '), 0, 0, 0, 0, 0, 2000},
        {"24h is 0h", Record({{1, "Y"}, {61, "24.0000"}, {70, "10.0000"}}), "Y           ", 0, 0, 10, 0, 0, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(LoadCatalogRecord(t.app, c.line));
        EXPECT_EQ(s.Name1, c.name1);
        EXPECT_EQ(s.RAHours, c.raHours);
        EXPECT_NEAR(s.RAMinutes, c.raMinutes, 1e-9);
        EXPECT_EQ(s.DecDegrees, c.decDegrees);
        EXPECT_NEAR(s.DecMinutes, c.decMinutes, 1e-9);
        EXPECT_DOUBLE_EQ(s.Magnitude, c.magnitude);
        EXPECT_EQ(s.CatalogEpoch, c.epoch);
        EXPECT_EQ(s.RecordBuffer.size(), 100u);
    }
}

TEST_F(RecordLoader, DeclinationJustSouthOfTheEquatorKeepsItsSign) {
    // At the record's epoch and after precession to a later date.
    for (int year : {1999, 2026}) {
        SCOPED_TRACE(year);
        SetClock(year, 12, 15, 22, 0, 0);
        ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "S"}, {62, "6.0000"}, {70, "-00.2500"}, {97, "2000"}})));
        EXPECT_EQ(s.DecDegrees, 0);
        EXPECT_EQ(s.DecSign, -1);
        EXPECT_EQ(s.DecText.substr(0, 1), "-");
        if (year == 1999) {
            EXPECT_NEAR(s.DecMinutes, 15, 1e-9);
        }
    }
    SetClock(1999, 12, 15, 22, 0, 0);
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "S"}, {62, "6.0000"}, {70, "-41.5000"}})));
    EXPECT_EQ(s.DecDegrees, -41);
    EXPECT_NEAR(s.DecMinutes, 30, 1e-9);
    EXPECT_EQ(s.DecSign, 1);
}

TEST_F(RecordLoader, BestOfTheSkyMarkerIsNotShownInTheName) {
    for (const char* marker : {"^", "&"}) {
        ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "M 42"}, {12, marker}, {62, "5.5883"}, {70, "-05.3900"}})));
        EXPECT_EQ(s.Name1, "M 42        ");
        EXPECT_EQ(s.RecordBuffer.substr(11, 1), marker);
    }
}

TEST_F(RecordLoader, TransientFlagOfTheRecord) {
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "0315 04 2004"}, {62, "1.2345"}, {70, "10.0000"}, {88, "T"}})));
    EXPECT_TRUE(s.ObjectIsTransient);
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    EXPECT_FALSE(s.ObjectIsTransient);
}

// The first match of a search is loaded while no object is shown yet; it must
// be brought to the date like every later match.
TEST_F(RecordLoader, PrecessesToTheDateAlsoWhenNoObjectIsShown) {
    SetClock(2026, 3, 1, 21, 0, 0);
    s.ObjectStatus = ObjectSource::None;
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    double firstRA = s.RAHours * 60 + s.RAMinutes, firstDec = s.DecDegrees * 60 + s.DecMinutes;
    ASSERT_EQ(s.ObjectStatus, ObjectSource::Record);
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    EXPECT_DOUBLE_EQ(s.RAHours * 60 + s.RAMinutes, firstRA);
    EXPECT_DOUBLE_EQ(s.DecDegrees * 60 + s.DecMinutes, firstDec);
    // 26 years of precession at M 31 move it by more than a minute of time and 5'.
    EXPECT_GT(firstRA - 42.738, 1.0);
    EXPECT_GT(firstDec - (41 * 60 + 16.134), 5.0);
}

TEST_F(RecordLoader, FiltersRejectButLeaveTheFields) {
    // Magnitude fainter than the limit.
    s.FaintestMagnitude = 3;
    s.MatchScore = 5;
    EXPECT_FALSE(LoadCatalogRecord(t.app, kM31));
    EXPECT_EQ(s.MatchScore, 0);
    EXPECT_EQ(s.Name1, "M 31        ");
    EXPECT_EQ(s.AcceptedCount, 0);
    s.FaintestMagnitude = 100;

    // A star near the south pole never rises at 40° N.
    const std::string southern = Record({{1, "Sig Oct"}, {62, "21.1500"}, {70, "-88.9500"}, {90, "5.45"}});
    s.MinAltitude = 0;
    EXPECT_FALSE(LoadCatalogRecord(t.app, southern));
    EXPECT_LT(s.ObjectAltitude, 0);
    EXPECT_EQ(s.Name1, "Sig Oct     ");
    s.MinAltitude = -90;  // no altitude limit
    EXPECT_TRUE(LoadCatalogRecord(t.app, southern));
    EXPECT_EQ(s.AcceptedCount, 1);
}

TEST_F(RecordLoader, SecondNameMustMatchAnotherFieldOfTheRecord) {
    s.Name1 = "previous";
    s.SecondName = "ic";
    EXPECT_FALSE(LoadCatalogRecord(t.app, kM31));
    EXPECT_EQ(s.MatchScore, 0);
    EXPECT_EQ(s.Name1, "previous");  // nothing loaded
    s.SecondName = "ngc224";
    EXPECT_TRUE(LoadCatalogRecord(t.app, kM31));
    // An alternative second name is searched on its own, not tested here.
    s.SecondName = "ic";
    s.AltSecondName = true;
    EXPECT_TRUE(LoadCatalogRecord(t.app, kM31));
}

TEST_F(RecordLoader, ControlLinesOutsideBestOfTheSkyAreRejected) {
    s.Name1 = "previous";
    for (const char* line : {"!Planet=05  00          30", "!Comment line", "!planet=05"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(LoadCatalogRecord(t.app, line));
        EXPECT_EQ(s.Name1, "previous");
    }
    s.BestOfMode = true;
    EXPECT_FALSE(LoadCatalogRecord(t.app, "!Comment line"));
    EXPECT_FALSE(LoadCatalogRecord(t.app, "!Planet=12  00"));  // no such body
    EXPECT_EQ(s.Name1, "previous");
}

TEST_F(RecordLoader, PlanetMarkerLoadsTheBodyWithItsLimits) {
    SetClock(2026, 3, 1, 21, 0, 0);
    s.BestOfMode = true;
    // Jupiter is never 99" across.
    EXPECT_FALSE(LoadCatalogRecord(t.app, "!Planet=05  00          99"));
    EXPECT_EQ(s.CurrentObjectKind, Body::Jupiter);

    // Size limit 30": accepted exactly when Jupiter is that large and above the horizon.
    bool accepted = LoadCatalogRecord(t.app, "!Planet=05  00          30");
    EXPECT_EQ(accepted, BodyApparentSizeArcsec(s) >= 30 && s.ObjectAltitude >= 0);
    EXPECT_EQ(s.Name1, "Jupiter    ");
    EXPECT_EQ(s.Name2.substr(5, 3), " AU");
    EXPECT_NEAR(std::stod(s.Name2.substr(0, 5)), s.PlanetDistanceAU, 0.001);
    EXPECT_NE(s.Name3.find_first_not_of(" "), std::string::npos) << "the elongation text survives the names";
    EXPECT_EQ(s.Magnitude, 0);
    if (accepted) {
        EXPECT_EQ(s.ObjectStatus, ObjectSource::Record);
        EXPECT_FALSE(s.ObjectIsTransient);
    }
    // The marker's own altitude replaces the search's: 89° is out of reach almost always.
    EXPECT_EQ(LoadCatalogRecord(t.app, "!Planet=05  89"), s.ObjectAltitude >= 89);
}

// Fields whose minutes round to 60 are shown with the whole unit carried.
TEST_F(RecordLoader, MinutesNearSixtyCarryInTheCaptions) {
    struct Case {
        const char* ra;
        const char* dec;
        const char* raCaption;
        const char* decCaption;
    };
    const Case cases[] = {
        {"17.9999999", "-0.9999999", " 2000R.A. =  18h 00.0m", "Dec = -1° 00.0'"},
        {"23.9999999", "44.9999999", " 2000R.A. =  0h 00.0m", "Dec =  45° 00.0'"},
        {" 9.9999999", "-0.00001", " 2000R.A. =  10h 00.0m", "Dec = - 0° 00.0'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ra);
        ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "Near"}, {61, c.ra}, {70, c.dec}})));
        ShowRightAscension(t.app);
        ShowDeclination(t.app);
        EXPECT_EQ(t.app.mainWindow.rightAscensionLabel.caption, c.raCaption);
        EXPECT_EQ(t.app.mainWindow.declinationLabel.caption, c.decCaption);
    }
}

}  // namespace
}  // namespace nocta
