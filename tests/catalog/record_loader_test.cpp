#include <gtest/gtest.h>

#include <cmath>

#include "actions/catalog_record.h"
#include "record_fixture.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/search_state.h"
#include "state/solar_system.h"
#include "views/main_window.h"

namespace nocta {
namespace {

using testing::Record;

class RecordLoader : public testing::CatalogTest {};

const std::string kM31 = Record({{1, "M 31"},
                                 {13, "NGC 224"},
                                 {25, "Andromeda Gx"},
                                 {37, "galaxy"},
                                 {49, "And"},
                                 {62, "0.7123"},
                                 {70, "41.2689"},
                                 {90, "3.44"},
                                 {97, "2000"}});

TEST_F(RecordLoader, FillsTheCurrentObjectFromTheColumns) {
    s.object.addable = true;
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    EXPECT_EQ(s.object.name1, "M 31        ");
    EXPECT_EQ(s.object.name2, "NGC 224     ");
    EXPECT_EQ(s.object.name3, "Andromeda Gx");
    EXPECT_EQ(s.object.name5, "And         ");
    EXPECT_EQ(s.object.body, Body::None);
    EXPECT_EQ(s.object.position.raHours, 0);
    EXPECT_NEAR(s.object.position.raMinutes, 42.738, 1e-9);
    EXPECT_EQ(s.object.position.decDegrees, 41);
    EXPECT_NEAR(s.object.position.decMinutes, 16.134, 1e-9);
    EXPECT_EQ(s.object.position.decSign, 1);
    EXPECT_EQ(s.object.magnitudeText, " 3.44   ");
    EXPECT_DOUBLE_EQ(s.object.magnitude, 3.44);
    EXPECT_EQ(s.object.catalogEpoch, 2000);
    EXPECT_EQ(s.object.source, ObjectSource::Record);
    EXPECT_FALSE(s.object.addable);
    EXPECT_FALSE(s.object.isTransient);
    EXPECT_EQ(s.search.acceptedCount, 1);
    EXPECT_EQ(s.search.recordBuffer, kM31);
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
        {"ends in the RA field", std::string(60, ' ').replace(0, 3, "M13") + "16.6948", "M13         ", 16, 0.6948 * 60,
         0, 0, 0, 2000},
        {"longer than 100", kM31 + "1950 garbage beyond the record", "M 31        ", 0, 42.738, 41, 16.134, 3.44, 2000},
        {"non-numeric fields", Record({{1, "X"}, {61, "abc"}, {70, "north"}, {89, "faint"}, {97, "J2K"}}),
         "X           ", 0, 0, 0, 0, 0, 2000},
        {"CR LF left on", kM31 + "\r\n", "M 31        ", 0, 42.738, 41, 16.134, 3.44, 2000},
        {"lone CR left on", kM31 + "\r", "M 31        ", 0, 42.738, 41, 16.134, 3.44, 2000},
        {"empty line", "", std::string(12, ' '), 0, 0, 0, 0, 0, 2000},
        {"24h is 0h", Record({{1, "Y"}, {61, "24.0000"}, {70, "10.0000"}}), "Y           ", 0, 0, 10, 0, 0, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(LoadCatalogRecord(t.app, c.line));
        EXPECT_EQ(s.object.name1, c.name1);
        EXPECT_EQ(s.object.position.raHours, c.raHours);
        EXPECT_NEAR(s.object.position.raMinutes, c.raMinutes, 1e-9);
        EXPECT_EQ(s.object.position.decDegrees, c.decDegrees);
        EXPECT_NEAR(s.object.position.decMinutes, c.decMinutes, 1e-9);
        EXPECT_DOUBLE_EQ(s.object.magnitude, c.magnitude);
        EXPECT_EQ(s.object.catalogEpoch, c.epoch);
        EXPECT_EQ(s.search.recordBuffer.size(), 100u);
    }
}

TEST_F(RecordLoader, DeclinationJustSouthOfTheEquatorKeepsItsSign) {
    // At the record's epoch and after precession to a later date.
    for (int year : {1999, 2026}) {
        SCOPED_TRACE(year);
        SetClock(year, 12, 15, 22, 0, 0);
        ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "S"}, {62, "6.0000"}, {70, "-00.2500"}, {97, "2000"}})));
        EXPECT_EQ(s.object.position.decDegrees, 0);
        EXPECT_EQ(s.object.position.decSign, -1);
        EXPECT_EQ(s.object.decText.substr(0, 1), "-");
        if (year == 1999) {
            EXPECT_NEAR(s.object.position.decMinutes, 15, 1e-9);
        }
    }
    SetClock(1999, 12, 15, 22, 0, 0);
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "S"}, {62, "6.0000"}, {70, "-41.5000"}})));
    EXPECT_EQ(s.object.position.decDegrees, -41);
    EXPECT_NEAR(s.object.position.decMinutes, 30, 1e-9);
    EXPECT_EQ(s.object.position.decSign, 1);
}

TEST_F(RecordLoader, BestOfTheSkyMarkerIsNotShownInTheName) {
    for (const char* marker : {"^", "&"}) {
        ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "M 42"}, {12, marker}, {62, "5.5883"}, {70, "-05.3900"}})));
        EXPECT_EQ(s.object.name1, "M 42        ");
        EXPECT_EQ(s.search.recordBuffer.substr(11, 1), marker);
    }
}

TEST_F(RecordLoader, TransientFlagOfTheRecord) {
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "0315 04 2004"}, {62, "1.2345"}, {70, "10.0000"}, {88, "T"}})));
    EXPECT_TRUE(s.object.isTransient);
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    EXPECT_FALSE(s.object.isTransient);
}

// The first match of a search is loaded while no object is shown yet; it must
// be brought to the date like every later match.
TEST_F(RecordLoader, PrecessesToTheDateAlsoWhenNoObjectIsShown) {
    SetClock(2026, 3, 1, 21, 0, 0);
    s.object.source = ObjectSource::None;
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    double firstRA = s.object.position.raHours * 60 + s.object.position.raMinutes,
           firstDec = s.object.position.decDegrees * 60 + s.object.position.decMinutes;
    ASSERT_EQ(s.object.source, ObjectSource::Record);
    ASSERT_TRUE(LoadCatalogRecord(t.app, kM31));
    EXPECT_DOUBLE_EQ(s.object.position.raHours * 60 + s.object.position.raMinutes, firstRA);
    EXPECT_DOUBLE_EQ(s.object.position.decDegrees * 60 + s.object.position.decMinutes, firstDec);
    // 26 years of precession at M 31 move it by more than a minute of time and 5'.
    EXPECT_GT(firstRA - 42.738, 1.0);
    EXPECT_GT(firstDec - (41 * 60 + 16.134), 5.0);
}

TEST_F(RecordLoader, FiltersRejectButLeaveTheFields) {
    // Magnitude fainter than the limit.
    s.search.faintestMagnitude = 3;
    s.search.matchScore = 5;
    EXPECT_FALSE(LoadCatalogRecord(t.app, kM31));
    EXPECT_EQ(s.search.matchScore, 0);
    EXPECT_EQ(s.object.name1, "M 31        ");
    EXPECT_EQ(s.search.acceptedCount, 0);
    s.search.faintestMagnitude = 100;

    // A star near the south pole never rises at 40° N.
    const std::string southern = Record({{1, "Sig Oct"}, {62, "21.1500"}, {70, "-88.9500"}, {90, "5.45"}});
    s.search.minAltitude = 0;
    EXPECT_FALSE(LoadCatalogRecord(t.app, southern));
    EXPECT_LT(s.object.apparentAltitude, 0);
    EXPECT_EQ(s.object.name1, "Sig Oct     ");
    s.search.minAltitude = -90;  // no altitude limit
    EXPECT_TRUE(LoadCatalogRecord(t.app, southern));
    EXPECT_EQ(s.search.acceptedCount, 1);
}

TEST_F(RecordLoader, SecondNameMustMatchAnotherFieldOfTheRecord) {
    s.object.name1 = "previous";
    s.search.secondName = "ic";
    EXPECT_FALSE(LoadCatalogRecord(t.app, kM31));
    EXPECT_EQ(s.search.matchScore, 0);
    EXPECT_EQ(s.object.name1, "previous");  // nothing loaded
    s.search.secondName = "ngc224";
    EXPECT_TRUE(LoadCatalogRecord(t.app, kM31));
    // An alternative second name is searched on its own, not tested here.
    s.search.secondName = "ic";
    s.search.altSecondName = true;
    EXPECT_TRUE(LoadCatalogRecord(t.app, kM31));
}

TEST_F(RecordLoader, ControlLinesOutsideBestOfTheSkyAreRejected) {
    s.object.name1 = "previous";
    for (const char* line : {"!Planet=05  00          30", "!Comment line", "!planet=05"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(LoadCatalogRecord(t.app, line));
        EXPECT_EQ(s.object.name1, "previous");
    }
    s.search.bestOfMode = true;
    EXPECT_FALSE(LoadCatalogRecord(t.app, "!Comment line"));
    EXPECT_FALSE(LoadCatalogRecord(t.app, "!Planet=12  00"));  // no such body
    EXPECT_EQ(s.object.name1, "previous");
}

TEST_F(RecordLoader, PlanetMarkerLoadsTheBodyWithItsLimits) {
    SetClock(2026, 3, 1, 21, 0, 0);
    s.search.bestOfMode = true;
    // Jupiter is never 99" across.
    EXPECT_FALSE(LoadCatalogRecord(t.app, "!Planet=05  00          99"));
    EXPECT_EQ(s.object.body, Body::Jupiter);

    // Size limit 30": accepted exactly when Jupiter is that large and above the horizon.
    bool accepted = LoadCatalogRecord(t.app, "!Planet=05  00          30");
    EXPECT_EQ(accepted, BodyApparentSizeArcsec(s) >= 30 && s.object.apparentAltitude >= 0);
    EXPECT_EQ(s.object.name1, "Jupiter    ");
    EXPECT_EQ(s.object.name2.substr(5, 3), " AU");
    EXPECT_NEAR(std::stod(s.object.name2.substr(0, 5)), s.object.planetDistanceAu, 0.001);
    EXPECT_NE(s.object.name3.find_first_not_of(" "), std::string::npos) << "the elongation text survives the names";
    EXPECT_EQ(s.object.magnitude, 0);
    if (accepted) {
        EXPECT_EQ(s.object.source, ObjectSource::Record);
        EXPECT_FALSE(s.object.isTransient);
    }
    // The marker's own altitude replaces the search's: 89° is out of reach almost always.
    EXPECT_EQ(LoadCatalogRecord(t.app, "!Planet=05  89"), s.object.apparentAltitude >= 89);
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
