// Telescope choice: model decoding with its questions, and the telescope window.
#include <gtest/gtest.h>

#include "serial/port_names.h"
#include "support/fake_platform.h"
#include "telescope/scope_form.h"

namespace nocta::testing {
namespace {

using A = MessageAnswer;

TEST(DecodeScopeModel, CodesAnswersAndFlags) {
    struct Case {
        double code;
        std::vector<A> answers;
        double result;
        bool gps, daylight;
        std::vector<std::string> asked;
    };
    const std::string gpsQ = "Does this Scope have a GPS?", builtInQ = "Is the GPS Built In?";
    const Case cases[] = {
        {10000, {}, 10000, false, false, {}},
        {101, {}, 101, true, false, {}},
        {102, {A::Yes}, 107, true, false, {gpsQ}},
        {102, {A::No}, 108, false, false, {gpsQ}},
        {104, {A::Yes}, 105, true, false, {gpsQ}},
        {104, {A::No}, 106, false, false, {gpsQ}},
        {401, {A::No}, 407, false, false, {gpsQ}},
        {401, {A::Yes, A::No}, 405, true, false, {gpsQ, builtInQ}},
        {401, {A::Yes, A::Yes}, 406, true, true, {gpsQ, builtInQ}},
        {402, {}, 402, false, true, {}},
        {405, {}, 405, true, false, {}},
        {406, {}, 406, true, true, {}},  // as a home file holds it: nothing asked
        {107, {}, 107, true, false, {}},
        {108, {}, 108, false, false, {}},
        {301, {}, 301, false, false, {}},
        {999, {}, 999, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TestApp t;
        t.s.ScopeHasGPS = true;  // stale flags are always reset
        t.s.ScopeHandlesDaylightSaving = true;
        t.dialogs.messageAnswers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(DecodeScopeModel(t.app, c.code), c.result);
        EXPECT_EQ(t.s.ScopeHasGPS, c.gps);
        EXPECT_EQ(t.s.ScopeHandlesDaylightSaving, c.daylight);
        std::vector<std::string> asked;
        for (const auto& m : t.dialogs.messagesShown) {
            asked.push_back(m.text);
            EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        }
        EXPECT_EQ(asked, c.asked);
    }
}

struct ScopeWindow : ::testing::Test {
    TestApp t;
    ScopeFormModel& form = t.app.scopeForm;
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : t.dialogs.messagesShown) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(ScopeWindow, OpensWithTheStoredChoiceSelected) {
    t.s.TelescopeModel = 107;
    t.s.ComPort = 2;
    t.s.DialogBackColour = 0x123456;
    t.s.ForeColour = 0x0000FF;
    Scope_Click(t.app);
    EXPECT_TRUE(form.window.visible);
    EXPECT_EQ(form.window.caption, "Select or Manage Goto Telescope");
    EXPECT_EQ(form.window.backColour, 0x123456u);
    EXPECT_EQ(form.window.foreColour, 0x0000FFu);
    ASSERT_EQ(form.List1.items.size(), 12u);
    EXPECT_EQ(form.List1.items[form.List1.selected], "1 - Celestron NexStar 5i / 8i");
    ASSERT_EQ(form.List2.items.size(), 8u);
    EXPECT_EQ(form.List2.items[form.List2.selected], "Com2");
    EXPECT_FALSE(form.Upload.enabled);
    EXPECT_TRUE(form.OK.enabled);
}

TEST_F(ScopeWindow, UploadIsOfferedOnlyForMeadeRows) {
    for (int row = 0; row < 12; ++row) {
        t.s.TelescopeModel = TelescopeRows()[row].modelCode;
        Scope_Click(t.app);
        EXPECT_EQ(form.Upload.enabled, row >= 8) << row;
    }
    t.s.TelescopeModel = 406;
    Scope_Click(t.app);
    EXPECT_TRUE(form.Upload.enabled);
    t.s.TelescopeModel = 12345;  // not in the table: no row
    Scope_Click(t.app);
    EXPECT_EQ(form.List1.selected, -1);
}

TEST_F(ScopeWindow, ChoosingNexStarWithGpsAndReopening) {
    Scope_Click(t.app);
    ScopeForm_List1_Click(t.app, 2);
    t.dialogs.messageAnswers = {A::Yes};
    ScopeForm_OK_Click(t.app);
    EXPECT_EQ(t.s.TelescopeModel, 107);
    EXPECT_EQ(t.s.TelescopeType, 1);
    EXPECT_TRUE(t.s.ConfigChanged);
    EXPECT_FALSE(form.window.visible);
    Scope_Click(t.app);
    EXPECT_EQ(form.List1.selected, 2);
}

TEST_F(ScopeWindow, NoTelescopeClearsThePortWithoutAPortMessage) {
    t.s.ComPort = 3;
    Scope_Click(t.app);
    ScopeForm_List1_Click(t.app, 0);
    ScopeForm_OK_Click(t.app);
    EXPECT_EQ(t.s.TelescopeModel, 10000);
    EXPECT_EQ(t.s.TelescopeType, 0);
    EXPECT_EQ(t.s.ComPort, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ScopeWindow, TelescopeWithoutPortIsAcceptedThenReminded) {
    t.s.ComPort = 0;
    t.s.TelescopeType = 4;
    Scope_Click(t.app);
    ScopeForm_List1_Click(t.app, 9);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Now you must select a COM port"});
    ScopeForm_OK_Click(t.app);
    EXPECT_EQ(t.s.TelescopeModel, 402);
    EXPECT_TRUE(t.s.ScopeHandlesDaylightSaving);
    EXPECT_FALSE(form.window.visible);
    EXPECT_EQ(Messages().back(), "No Com Port Selected!");
}

TEST_F(ScopeWindow, OkWithoutARowKeepsTheModelAndTheWindow) {
    t.s.TelescopeModel = 12345;
    t.s.TelescopeType = 1;
    Scope_Click(t.app);
    ScopeForm_OK_Click(t.app);
    EXPECT_EQ(t.s.TelescopeModel, 12345);
    EXPECT_TRUE(form.window.visible);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Make a Selection", "No Scope Selected!"}));
}

TEST_F(ScopeWindow, PortRows) {
    Scope_Click(t.app);
    ScopeForm_List2_Click(t.app, 4);
    EXPECT_EQ(t.s.ComPort, 5);
    ScopeForm_List2_Click(t.app, -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No Com Port Selected!"});
    EXPECT_EQ(t.s.ComPort, 5);
}

TEST_F(ScopeWindow, UploadOutsideMeadeModelsOrRealTime) {
    t.s.TelescopeModel = 404;
    Scope_Click(t.app);
    t.s.TelescopeModel = 101;  // changed while the window was open
    ScopeForm_Upload_Click(t.app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Function not Available"});
    EXPECT_FALSE(form.window.visible);
    EXPECT_TRUE(form.Upload.enabled);  // closing enables it again

    t.dialogs.messagesShown.clear();
    t.s.TelescopeModel = 405;
    t.s.RealTimeMode = false;
    Scope_Click(t.app);
    ScopeForm_Upload_Click(t.app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Must be in Real-Time Mode for Upload Operation"});
    EXPECT_FALSE(form.window.visible);
}

TEST_F(ScopeWindow, PortRowTooltipsNameTheDevice) {
    TempDir dir;
    t.s.AppDir = dir.str();
    t.desktop.environment["NOCTA_COM3"] = "/dev/pts/9";
    t.desktop.environment["NOCTA_COM4"] = "tcp://192.168.4.1:4030";
    dir.Write("COM2", "  tcp://scope.local:9999 \n");  // a file naming an address
    dir.Write("COM5", "not an address\n");            // any other file is the device itself
    struct NoDevices : SerialSystem {
        std::unique_ptr<SerialPort> Open(const std::string&, int& code) override { code = 2; return nullptr; }
        std::string ErrorText(int) override { return ""; }
    } none;
    AttachSerial(t.app, none);
    Scope_Click(t.app);
    EXPECT_EQ(form.List2RowTooltips[0], "COM1 opens /dev/ttyUSB0");
    EXPECT_EQ(form.List2RowTooltips[2], "COM3 opens /dev/pts/9");
    EXPECT_EQ(form.List2RowTooltips[1], "COM2 opens tcp://scope.local:9999");
    EXPECT_EQ(form.List2RowTooltips[3], "COM4 opens tcp://192.168.4.1:4030");
    EXPECT_EQ(form.List2RowTooltips[4], "COM5 opens " + (dir.path() / "COM5").string());
}

}  // namespace
}  // namespace nocta::testing
