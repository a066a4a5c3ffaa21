// Telescope choice: model decoding with its questions, and the telescope window.
#include <gtest/gtest.h>

#include "actions/telescope_window.h"
#include "app/startup.h"
#include "devices/port_names.h"
#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/files_state.h"
#include "state/serial_device.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"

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
        t.s.telescope.hasGps = true;  // stale flags are always reset
        t.s.telescope.handlesDaylightSaving = true;
        t.dialogs.messageAnswers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(DecodeScopeModel(t.dialogs, t.s.telescope, c.code), c.result);
        EXPECT_EQ(t.s.telescope.hasGps, c.gps);
        EXPECT_EQ(t.s.telescope.handlesDaylightSaving, c.daylight);
        std::vector<std::string> asked;
        for (const auto& m : t.dialogs.messagesShown) {
            asked.push_back(m.text);
            EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        }
        EXPECT_EQ(asked, c.asked);
    }
}

// The family table holds together: what the questions give is read back from a
// home file with the same flags, the same row and no question; every row's code
// reads back as its family; serial rows begin with their family's number.
TEST(ScopeFamilies, EveryRowReadsBackAsChosen) {
    const std::vector<std::vector<A>> answerings = {{}, {A::No}, {A::Yes, A::No}, {A::Yes, A::Yes}};
    for (std::size_t index = 0; index < TelescopeRows().size(); ++index) {
        const TelescopeRow& row = TelescopeRows()[index];
        SCOPED_TRACE(row.model->text);
        const ScopeFamily& family = *row.family;
        EXPECT_EQ(FamilyOfModelCode(row.model->code, family.indi), &family);
        EXPECT_EQ(&FamilyOf(family.protocol), &family);
        if (!family.indi) {
            EXPECT_EQ(std::string(row.model->text).substr(0, 1), std::to_string(FamilyNumber(family)));
        }
        for (const std::vector<A>& answers : answerings) {
            TestApp chosen;
            chosen.dialogs.messageAnswers.assign(answers.begin(), answers.end());
            const double code = DecodeScopeModel(chosen.dialogs, chosen.s.telescope, row.model->code);
            TestApp read;
            EXPECT_EQ(DecodeScopeModel(read.dialogs, read.s.telescope, code), code);
            EXPECT_TRUE(read.dialogs.messagesShown.empty()) << code;
            EXPECT_EQ(read.s.telescope.hasGps, chosen.s.telescope.hasGps) << code;
            EXPECT_EQ(read.s.telescope.handlesDaylightSaving, chosen.s.telescope.handlesDaylightSaving) << code;
            EXPECT_EQ(FamilyOfModelCode(code, family.indi), &family) << code;
            EXPECT_EQ(TelescopeRowFor(family.protocol, code), static_cast<int>(index)) << code;
        }
    }
}

struct ScopeWindow : ::testing::Test {
    TestApp t;
    TelescopeWindowModel& form = t.app.telescopeWindow;
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : t.dialogs.messagesShown) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(ScopeWindow, OpensWithTheStoredChoiceSelected) {
    t.s.telescope.model = 107;
    t.s.telescope.comPort = 2;
    t.s.appearance.dialogBackColour = 0x123456;
    t.s.appearance.foreColour = 0x0000FF;
    OnScope(t.app);
    EXPECT_TRUE(form.window.visible);
    EXPECT_EQ(form.window.caption, "Select or Manage Goto Telescope");
    EXPECT_EQ(form.window.backColour, 0x123456u);
    EXPECT_EQ(form.window.foreColour, 0x0000FFu);
    ASSERT_EQ(form.telescopeList.items.size(), TelescopeRows().size());
    EXPECT_EQ(form.telescopeList.items[form.telescopeList.selected], "1 - Celestron NexStar 5i / 8i");
    ASSERT_EQ(form.portList.items.size(), 8u);
    EXPECT_EQ(form.portList.items[form.portList.selected], "Com2");
    EXPECT_FALSE(form.uploadButton.enabled);
    EXPECT_TRUE(form.okButton.enabled);
}

TEST_F(ScopeWindow, UploadIsOfferedOnlyForMeadeRowsAndTheIndiMount) {
    for (const TelescopeRow& row : TelescopeRows()) {
        t.s.telescope.protocol = row.family->protocol;
        t.s.telescope.model = row.model->code;
        OnScope(t.app);
        EXPECT_EQ(form.telescopeList.items[static_cast<std::size_t>(form.telescopeList.selected)], row.model->text);
        EXPECT_EQ(form.uploadButton.enabled,
                  row.family->protocol == ScopeProtocol::Meade || row.family->protocol == ScopeProtocol::Indi)
            << row.model->text;
    }
    t.s.telescope.protocol = ScopeProtocol::None;
    t.s.telescope.model = 406;
    OnScope(t.app);
    EXPECT_TRUE(form.uploadButton.enabled);
    t.s.telescope.model = 12345;  // not in the table: no row
    OnScope(t.app);
    EXPECT_EQ(form.telescopeList.selected, -1);
}

TEST_F(ScopeWindow, ChoosingNexStarWithGpsAndReopening) {
    const int row = TelescopeRowFor(ScopeProtocol::Celestron, 102);
    OnScope(t.app);
    OnTelescopeChosen(t.app, row);
    t.dialogs.messageAnswers = {A::Yes};
    OnTelescopeWindowOk(t.app);
    EXPECT_EQ(t.s.telescope.model, 107);
    EXPECT_EQ(t.s.telescope.protocol, ScopeProtocol::Celestron);
    EXPECT_TRUE(t.s.files.configChanged);
    EXPECT_FALSE(form.window.visible);
    OnScope(t.app);
    EXPECT_EQ(form.telescopeList.selected, row);
}

TEST_F(ScopeWindow, NoTelescopeClearsThePortWithoutAPortMessage) {
    t.s.telescope.comPort = 3;
    OnScope(t.app);
    OnTelescopeChosen(t.app, TelescopeRowFor(ScopeProtocol::None, 10000));
    OnTelescopeWindowOk(t.app);
    EXPECT_EQ(t.s.telescope.model, 10000);
    EXPECT_EQ(t.s.telescope.protocol, ScopeProtocol::None);
    EXPECT_EQ(t.s.telescope.comPort, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ScopeWindow, TelescopeWithoutPortIsAcceptedThenReminded) {
    t.s.telescope.comPort = 0;
    t.s.telescope.protocol = ScopeProtocol::Meade;
    OnScope(t.app);
    OnTelescopeChosen(t.app, TelescopeRowFor(ScopeProtocol::Meade, 402));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Now you must select a COM port"});
    OnTelescopeWindowOk(t.app);
    EXPECT_EQ(t.s.telescope.model, 402);
    EXPECT_TRUE(t.s.telescope.handlesDaylightSaving);
    EXPECT_FALSE(form.window.visible);
    EXPECT_EQ(Messages().back(), "No Com Port Selected!");
}

TEST_F(ScopeWindow, OkWithoutARowKeepsTheModelAndTheWindow) {
    t.s.telescope.model = 12345;
    t.s.telescope.protocol = ScopeProtocol::Celestron;
    OnScope(t.app);
    OnTelescopeWindowOk(t.app);
    EXPECT_EQ(t.s.telescope.model, 12345);
    EXPECT_TRUE(form.window.visible);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Make a Selection", "No Scope Selected!"}));
}

TEST_F(ScopeWindow, PortRows) {
    OnScope(t.app);
    OnPortChosen(t.app, 4);
    EXPECT_EQ(t.s.telescope.comPort, 5);
    OnPortChosen(t.app, -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No Com Port Selected!"});
    EXPECT_EQ(t.s.telescope.comPort, 5);
}

TEST_F(ScopeWindow, UploadOutsideMeadeModelsOrRealTime) {
    t.s.telescope.model = 404;
    OnScope(t.app);
    t.s.telescope.model = 101;  // changed while the window was open
    OnUploadToScope(t.app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Function not Available"});
    EXPECT_FALSE(form.window.visible);
    EXPECT_TRUE(form.uploadButton.enabled);  // closing enables it again

    t.dialogs.messagesShown.clear();
    t.s.telescope.model = 405;
    t.s.clock.realTime = false;
    OnScope(t.app);
    OnUploadToScope(t.app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Must be in Real-Time Mode for Upload Operation"});
    EXPECT_FALSE(form.window.visible);
}

TEST_F(ScopeWindow, PortRowTooltipsNameTheDevice) {
    TempDir dir;
    t.s.files.appDir = dir.str();
    t.desktop.environment["NOCTA_COM3"] = "/dev/pts/9";
    t.desktop.environment["NOCTA_COM4"] = "tcp://192.168.4.1:4030";
    dir.Write("COM2", "  tcp://scope.local:9999 \n");  // a file naming an address
    dir.Write("COM5", "not an address\n");             // any other file is the device itself
    struct NoDevices : SerialSystem {
        std::unique_ptr<SerialPort> Open(const std::string&, int& code) override {
            code = 2;
            return nullptr;
        }
        std::string ErrorText(int) override { return ""; }
    } none;
    AttachSerial(t.app, none);
    OnScope(t.app);
    EXPECT_EQ(form.portRowTooltips[0], "COM1 opens /dev/ttyUSB0");
    EXPECT_EQ(form.portRowTooltips[2], "COM3 opens /dev/pts/9");
    EXPECT_EQ(form.portRowTooltips[1], "COM2 opens tcp://scope.local:9999");
    EXPECT_EQ(form.portRowTooltips[3], "COM4 opens tcp://192.168.4.1:4030");
    EXPECT_EQ(form.portRowTooltips[4], "COM5 opens " + (dir.path() / "COM5").string());
}

}  // namespace
}  // namespace nocta::testing
