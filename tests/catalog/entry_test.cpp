#include <gtest/gtest.h>

#include <cmath>

#include "actions/catalog_record.h"
#include "actions/entry_window.h"
#include "kernel/angles.h"
#include "kernel/scope_protocol.h"
#include "record_fixture.h"
#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/search_state.h"
#include "state/telescope_settings.h"

namespace nocta {
namespace {

using testing::Record;

class Entry : public testing::CatalogTest {
protected:
    void Answers(std::initializer_list<const char*> answers) {
        for (const char* a : answers) t.dialogs.inputAnswers.push_back(a);
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& a : t.dialogs.inputsAsked) titles.push_back(a.title);
        return titles;
    }
    void Type(const char* first, const char* second) {
        OnEntryTextChanged(t.app, 1, first);
        OnEntryTextChanged(t.app, 2, second);
    }
};

TEST_F(Entry, LatitudeButtonPreparesTheWindow) {
    t.timer.running = true;
    s.search.matchCount = 3;
    s.entry.object = true;
    OnLatitude(t.app);
    const auto& w = t.app.entryWindow;
    EXPECT_FALSE(t.timer.running);
    EXPECT_TRUE(s.entry.latitude);
    EXPECT_FALSE(s.entry.object);
    EXPECT_EQ(s.search.matchCount, 0);  // the search is ended
    EXPECT_TRUE(w.window.visible);
    EXPECT_EQ(w.window.caption, "Enter Degrees and Minutes of Latitude  ");
    EXPECT_EQ(w.window.backColour, s.appearance.dialogBackColour);
    EXPECT_EQ(w.window.foreColour, s.appearance.foreColour);
    EXPECT_EQ(w.firstOption.control.caption, "North");
    EXPECT_EQ(w.firstOption.control.tooltip, "North America and Eurasia");
    EXPECT_EQ(w.secondOption.control.caption, "South");
    EXPECT_EQ(w.secondOption.control.tooltip, "South America and Australia");
    EXPECT_FALSE(w.thirdOption.control.visible);
    EXPECT_EQ(w.firstFieldLabel.caption, "Deg");
    EXPECT_EQ(w.secondFieldLabel.caption, "Min");
    EXPECT_EQ(w.firstField.caption, "");
    EXPECT_EQ(w.firstField.tooltip, "Enter Degrees of Latitude here (whole numbers only)");
    EXPECT_EQ(w.secondField.tooltip, "Enter Minutes of Latitude here (decimals OK)");

    OnLongitude(t.app);
    EXPECT_TRUE(s.entry.longitude);
    EXPECT_FALSE(s.entry.latitude);
    EXPECT_EQ(w.window.caption, "Enter Degrees and Minutes of Longitude  ");
    EXPECT_EQ(w.firstOption.control.caption, "East");
    EXPECT_EQ(w.firstOption.control.tooltip, "Asia, Australia, most of Europe");
    EXPECT_EQ(w.secondOption.control.caption, "West");
    EXPECT_EQ(w.secondOption.control.tooltip, "the Americas");
    EXPECT_EQ(w.secondField.tooltip, "Enter Minutes of Longitude here (decimals OK)");
}

// Refused entries keep the window open with their message.
TEST_F(Entry, PlaceEntryRefusals) {
    struct Case {
        bool latitude;
        const char* degrees;
        const char* minutes;
        int option;
        const char* message;
    };
    const Case cases[] = {
        {true, "90", "0", 1, "Degrees of latitude must be between 0 and 89"},
        {true, "-1", "0", 1, "Degrees of latitude must be between 0 and 89"},
        {true, "45.5", "0", 1, "Enter Whole Number of Degrees Only"},
        {true, "45", "60", 1, "Minutes of latitude must be between 0 and 59.999, decimals OK"},
        {true, "45", "1e9", 1, "Minutes of latitude must be between 0 and 59.999, decimals OK"},
        {true, "45", "10", 0, "Select 'North' or 'South'"},
        {false, "180", "0", 2, "Degrees of longitude must be between 0 and 179"},
        {false, "99999999999999999999", "0", 2, "Degrees of longitude must be between 0 and 179"},
        {false, "74,5", "60", 2, "Minutes of longitude must be between 0 and 59.999, decimals OK"},
        {false, "74", "0", 0, "Select 'East' or 'West'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.degrees) + " " + c.minutes);
        t.dialogs.messagesShown.clear();
        if (c.latitude)
            OnLatitude(t.app);
        else
            OnLongitude(t.app);
        Type(c.degrees, c.minutes);
        if (c.option) OnEntryOptionChosen(t.app, c.option);
        s.files.configChanged = false;
        OnEntryWindowOk(t.app);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(t.app.entryWindow.window.visible);
        EXPECT_FALSE(s.files.configChanged);
        EXPECT_TRUE(c.latitude ? s.entry.latitude : s.entry.longitude);
    }
}

TEST_F(Entry, PlaceEntryStoresThePlace) {
    struct Case {
        bool latitude;
        const char* degrees;
        const char* minutes;
        int option;
        double storedDegrees, storedMinutes;
        const char* sign;
        int16_t signFlag;
        double radians;
        const char* caption;
    };
    const Case cases[] = {
        {true, "40", "7.3", 1, 40, 7.3, "", 1, (40 + 7.3 / 60) / kDegreesPerRadian, " 40° 7.3'  N"},
        {true, "33", "52", 2, -33, 52, "-", 1, (-33 - 52.0 / 60) / kDegreesPerRadian, " 33° 52.0'  S"},
        {true, "0", "30", 2, 0, 30, "-", -1, -0.5 / kDegreesPerRadian, " 0° 30.0'  S"},
        {true, "12", "59.99995", 1, 12, 59.9999, "", 1, (12 + 59.99995 / 60) / kDegreesPerRadian, " 12° 59.9999'  N"},
        {true, "abc", "", 1, 0, 0, "", 1, 0, " 0° 0.0'  N"},
        {false, "0", "15", 1, 0, 15, "-", -1, -0.25 / kDegreesPerRadian, " 0° 15.0'  E"},
        {false, "74", "0.5", 2, 74, 0.5, "", 1, (74 + 0.5 / 60) / kDegreesPerRadian, " 74° 0.5'  W"},
        {false, "151", "12", 1, -151, 12, "-", 1, (-151 - 12.0 / 60) / kDegreesPerRadian, " 151° 12.0'  E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.degrees) + " " + c.minutes);
        if (c.latitude)
            OnLatitude(t.app);
        else
            OnLongitude(t.app);
        Type(c.degrees, c.minutes);
        OnEntryOptionChosen(t.app, c.option);
        s.files.configChanged = false;
        s.object.riseSetValid = true;
        s.observer.locationFromGps = true;
        t.app.mainWindow.generalNote.caption = "old message";
        OnEntryWindowOk(t.app);
        EXPECT_TRUE(t.dialogs.messagesShown.empty());
        EXPECT_EQ(c.latitude ? s.observer.latitudeDegrees : s.observer.longitudeDegrees, c.storedDegrees);
        EXPECT_FALSE(std::signbit(c.latitude ? s.observer.latitudeDegrees : s.observer.longitudeDegrees) &&
                     c.storedDegrees == 0);
        EXPECT_EQ(c.latitude ? s.observer.latitudeMinutes : s.observer.longitudeMinutes, c.storedMinutes);
        EXPECT_EQ(c.latitude ? s.observer.latitudeSign : s.observer.longitudeSign, c.sign);
        EXPECT_EQ(c.latitude ? s.observer.latitudeSignFlag : s.observer.longitudeSignFlag, c.signFlag);
        EXPECT_NEAR(c.latitude ? s.observer.latitude : s.observer.longitude, c.radians, 1e-12);
        EXPECT_EQ((c.latitude ? t.app.mainWindow.latitudeLabel : t.app.mainWindow.longitudeLabel).caption, c.caption);
        EXPECT_TRUE(s.files.configChanged);
        EXPECT_FALSE(s.object.riseSetValid);
        EXPECT_FALSE(s.observer.locationFromGps);
        EXPECT_EQ(t.app.mainWindow.generalNote.caption, "");
        // Closed: flags cleared, refresh running again.
        EXPECT_FALSE(t.app.entryWindow.window.visible);
        EXPECT_FALSE(s.entry.latitude || s.entry.longitude || s.entry.object);
        EXPECT_TRUE(t.timer.running);
    }
}

TEST_F(Entry, ObjectButtonOffersTheScopeOnlyWhenItCanReport) {
    for (int type : {0, 1, 2, 3, 4, 5}) {  // 5: the INDI mount
        SCOPED_TRACE(type);
        s.telescope.protocol = static_cast<ScopeProtocol>(type);
        s.search.bestOfMode = true;
        OnObject(t.app);
        const auto& w = t.app.entryWindow;
        EXPECT_TRUE(s.entry.object);
        EXPECT_FALSE(s.search.bestOfMode);
        EXPECT_EQ(w.window.caption, "Specify or Load Object's Position");
        EXPECT_EQ(w.firstOption.control.caption, "Specify RA and Dec");
        EXPECT_EQ(w.secondOption.control.tooltip, "Select if you know the object's Altitude and Azimuth");
        EXPECT_EQ(w.firstFieldLabel.caption, "Name1");
        EXPECT_EQ(w.firstField.tooltip, "Enter Name of Object (required)");
        EXPECT_EQ(w.secondField.tooltip, "Enter Second Name of Object (optional)");
        EXPECT_TRUE(w.thirdOption.control.visible);
        EXPECT_EQ(w.thirdOption.control.caption, "Load Position from Scope");
        bool reads = type == 1 || type == 4 || type == 5;
        EXPECT_EQ(w.thirdOption.control.enabled, reads);
        EXPECT_EQ(w.thirdOption.control.tooltip, reads ? "Select to load object position from Goto Scope" : "");
        // A disabled option cannot be chosen.
        OnEntryOptionChosen(t.app, 3);
        EXPECT_EQ(w.thirdOption.checked, reads);
    }
}

TEST_F(Entry, ObjectOkNeedsAnOptionAndAName) {
    OnObject(t.app);
    Type("M 99", "");
    OnEntryWindowOk(t.app);
    OnEntryOptionChosen(t.app, 1);
    Type("   ", "");
    OnEntryWindowOk(t.app);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Choose one of the Options for getting Object Data",
                                                    "The Object must have at least one name!"}));
    EXPECT_TRUE(t.app.entryWindow.window.visible);
    EXPECT_TRUE(t.app.entryWindow.okButton.enabled);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
}

TEST_F(Entry, RightAscensionAndDeclinationChain) {
    s.object.source = ObjectSource::None;
    s.object.isTransient = true;
    s.search.bestOfMode = true;
    s.search.catalogOpen = true;
    t.app.mainWindow.solarSystemList.selected = 4;
    OnObject(t.app);
    Type("My nebula is long", "Second");
    OnEntryOptionChosen(t.app, 1);
    // 24 h and 60 minutes are asked again; an empty epoch is 2000.
    Answers({"24", "23", "60", "59.9", "-0", "30", "", "Third", "", "Fifth", ""});
    OnEntryWindowOk(t.app);
    EXPECT_EQ(Titles(), (std::vector<std::string>{
                            "Hours of Right Ascension", "Hours of Right Ascension", "Set Minutes of Right Ascension",
                            "Set Minutes of Right Ascension", "Degrees of Declination", "Minutes of Declination",
                            "Epoch?", "Third Name?", "Fourth Name?", "Fifth Name?", "Object's magnitude?"}));
    EXPECT_EQ(t.dialogs.inputsAsked[0].prompt, "Enter Hours of Right Ascension of object (0 to 23 )");
    EXPECT_EQ(t.dialogs.inputsAsked[6].prompt, "Epoch of those Coordinates?");
    EXPECT_EQ(t.dialogs.inputsAsked[6].defaultText, "2000");
    EXPECT_EQ(s.object.position.raHours, 23);
    EXPECT_EQ(s.object.position.raMinutes, 59.9);
    EXPECT_EQ(s.object.position.decDegrees, 0);
    EXPECT_EQ(s.object.position.decMinutes, 30);
    EXPECT_EQ(s.object.position.decSign, -1);
    EXPECT_EQ(s.object.catalogEpoch, 2000);
    EXPECT_EQ(s.object.name1, "My nebula is");
    EXPECT_EQ(s.object.name2, "Second");
    EXPECT_EQ(s.object.name3, "Third");
    EXPECT_EQ(s.object.name4, "");
    EXPECT_EQ(s.object.name5, "Fifth");
    EXPECT_EQ(s.object.magnitudeText, "99");
    EXPECT_EQ(s.object.body, Body::None);
    EXPECT_EQ(s.object.source, ObjectSource::Found);
    EXPECT_FALSE(s.object.riseSetValid);
    EXPECT_TRUE(s.object.addable);
    EXPECT_FALSE(s.object.isTransient);
    EXPECT_FALSE(s.search.bestOfMode);
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_EQ(t.app.mainWindow.solarSystemList.selected, -1);
    EXPECT_FALSE(t.app.entryWindow.window.visible);
    EXPECT_FALSE(s.entry.object);
}

TEST_F(Entry, OddAnswersAreReadAsNumbersOrAskedAgain) {
    OnObject(t.app);
    Type("Odd", "");
    OnEntryOptionChosen(t.app, 1);
    // A huge number is asked again, an empty re-ask answer is 0, "12,5" reads 12, letters read 0.
    Answers({"1e308", "", "12,5", "-95", "99999999999999999999999", "-12abc", "xyz", "1950", "", "", "", "8,5"});
    OnEntryWindowOk(t.app);
    EXPECT_EQ(t.dialogs.inputsAsked.size(), 12u);
    // 1950 coordinates precessed to 2000 move a little from 0h 12m, -12° 0'.
    EXPECT_EQ(s.object.catalogEpoch, 1950);
    EXPECT_EQ(s.object.position.raHours, 0);
    EXPECT_NEAR(s.object.position.raMinutes, 12 + 50 * 3.07 / 60, 0.05);
    EXPECT_EQ(s.object.position.decDegrees, -11);
    EXPECT_EQ(s.object.magnitudeText, "8,5");
}

TEST_F(Entry, CancelledCoordinateLeavesTheObjectAlone) {
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "M 31"}, {62, "0.7123"}, {70, "41.2689"}, {90, "3.44"}})));
    for (int option : {1, 2}) {
        for (int answered = 0; answered < 4; ++answered) {
            SCOPED_TRACE(option * 10 + answered);
            OnObject(t.app);
            Type("Other", "");
            OnEntryOptionChosen(t.app, option);
            t.dialogs.inputAnswers.clear();
            for (int i = 0; i < answered; ++i) t.dialogs.inputAnswers.push_back("10");
            t.dialogs.inputAnswers.push_back("");
            OnEntryWindowOk(t.app);
            EXPECT_EQ(s.object.name1, "M 31        ");
            EXPECT_EQ(s.object.position.raHours, 0);
            EXPECT_NEAR(s.object.position.raMinutes, 42.738, 1e-9);
            EXPECT_EQ(s.object.source, ObjectSource::Record);
            EXPECT_FALSE(s.object.addable);
            EXPECT_FALSE(t.app.entryWindow.window.visible);
        }
    }
}

// The first object entered after start-up (nothing shown yet) is brought to the date as well.
TEST_F(Entry, EnteredCoordinatesArePrecessedToTheDate) {
    SetClock(2026, 3, 1, 21, 0, 0);
    s.object.source = ObjectSource::None;
    ASSERT_TRUE(EnterObjectPosition(t.app, EntryMode::RaDec) == false);  // no answers: cancelled
    Answers({"0", "42.738", "41", "16.134", "2000", "", "", "", "3.4"});
    OnObject(t.app);
    Type("Andromeda", "");
    ASSERT_TRUE(EnterObjectPosition(t.app, EntryMode::RaDec));
    EXPECT_GT(s.object.position.raMinutes, 42.738 + 1.0);
    EXPECT_GT(s.object.position.decMinutes, 16.134 + 5.0);
    // The same position as the catalog record of that epoch gives.
    double enteredRA = s.object.position.raMinutes, enteredDec = s.object.position.decMinutes;
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "M 31"}, {62, "0.7123"}, {70, "41.2689"}, {97, "2000"}})));
    EXPECT_NEAR(s.object.position.raMinutes, enteredRA, 1e-6);
    EXPECT_NEAR(s.object.position.decMinutes, enteredDec, 1e-6);
}

TEST_F(Entry, AltitudeAndAzimuthChain) {
    OnObject(t.app);
    Type("Seen", "");
    OnEntryOptionChosen(t.app, 2);
    // Due south at 40° N, 49° 30' up: declination just south of the equator.
    Answers({"91", "49", "30", "360", "180", "0", "", "", "", "6"});
    OnEntryWindowOk(t.app);
    EXPECT_EQ(Titles()[0], "Degrees of Altitude");
    EXPECT_EQ(Titles()[3], "Degrees of Azimuth");
    EXPECT_EQ(Titles()[4], "Degrees of Azimuth");  // 360 asked again
    EXPECT_EQ(Titles()[5], "Set Minutes of Azimuth");
    EXPECT_EQ(s.object.position.decDegrees, 0);
    EXPECT_EQ(s.object.position.decSign, -1);
    EXPECT_NEAR(s.object.position.decMinutes, 30, 1.0);
    EXPECT_NEAR(s.object.position.raHours + s.object.position.raMinutes / 60, s.clock.siderealTime, 1e-3);
    EXPECT_EQ(s.object.source, ObjectSource::Found);
    EXPECT_EQ(s.object.magnitudeText, "6");

    // Altitude 90 is accepted.
    t.dialogs.inputsAsked.clear();
    Answers({"90", "0", "0", "0", "", "", "", ""});
    ASSERT_TRUE(EnterObjectPosition(t.app, EntryMode::AltAz));
    EXPECT_EQ(t.dialogs.inputsAsked.size(), 8u);
    EXPECT_NEAR(s.object.position.decDegrees + s.object.position.decMinutes / 60, 40, 0.01);
}

TEST_F(Entry, ScopeLoadNeedsRealTime) {
    s.telescope.protocol = ScopeProtocol::Meade;
    OnObject(t.app);
    Type("Scope", "");
    OnEntryOptionChosen(t.app, 3);
    s.clock.realTime = false;
    OnEntryWindowOk(t.app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Must be in Real-Time Mode for Scope Load"});
    EXPECT_FALSE(t.app.entryWindow.window.visible);
    EXPECT_TRUE(t.app.entryWindow.okButton.enabled);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
}

TEST_F(Entry, AddAsksAndAppendsOnce) {
    ASSERT_TRUE(LoadCatalogRecord(t.app, Record({{1, "M 31"}, {62, "0.7123"}, {70, "41.2689"}, {90, "3.44"}})));
    s.files.catalogFileName = "MINE.NCT";
    s.object.addable = true;
    t.dialogs.messageAnswers.push_back(MessageAnswer::Cancel);
    OnAddObject(t.app);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MINE.NCT"));
    EXPECT_TRUE(s.object.addable);
    // A loaded name keeps the record's blanks in the question.
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text,
              "Do you want to add the object M 31" + std::string(8, ' ') + " to catalog MINE.NCT ?");
    EXPECT_EQ(t.dialogs.messagesShown[0].buttons, MessageButtons::OkCancel);

    t.dialogs.messagesShown.clear();
    s.object.name1 = "M 99";
    OnAddObject(t.app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Do you want to add the object M 99 to catalog MINE.NCT ?"});
    EXPECT_EQ(dir.Read("MINE.NCT").substr(0, 4), "M 99");
    EXPECT_FALSE(s.object.addable);
    EXPECT_FALSE(t.app.mainWindow.addObjectButton.visible);

    // A failed write leaves the object addable.
    s.object.addable = true;
    s.files.catalogDir = (dir.path() / "missing").string();
    OnAddObject(t.app);
    EXPECT_TRUE(s.object.addable);
    EXPECT_EQ(Messages().back(), "UNABLE TO WRITE TO CATALOG MINE.NCT");
}

}  // namespace
}  // namespace nocta
