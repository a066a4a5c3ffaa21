#include <gtest/gtest.h>

#include "actions/script_runner.h"
#include "app/startup.h"
#include "state/files_state.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

TEST(ParseCommandLine, SplitsOnSemicolonsKeepingEmptyCommands) {
    struct Case {
        const char* line;
        std::vector<std::string> commands;
    } cases[] = {
        {"FIND=M31;GOTO=1", {"FIND=M31", "GOTO=1"}},
        {"A;B;", {"A", "B"}},
        {"A;;B", {"A", "", "B"}},
        {"FIND=M 57", {"FIND=M 57"}},
        {" FIND=M31 ; GOTO=1", {" FIND=M31 ", " GOTO=1"}},
        {";A", {"", "A"}},
        {"X", {}},
    };
    for (const auto& c : cases) {
        ProgramState s;
        s.script.exitHour = 5;
        s.script.waitDay = 3;
        s.search.secondName = "old";
        ASSERT_TRUE(ParseCommandLine(s, c.line)) << c.line;
        EXPECT_EQ(s.script.commandIndex, 1);
        ASSERT_EQ(s.script.commandCount, static_cast<int>(c.commands.size())) << c.line;
        for (std::size_t i = 0; i < c.commands.size(); ++i)
            EXPECT_EQ(s.script.commands[i + 1], c.commands[i]) << c.line;
        EXPECT_EQ(s.script.exitHour, -1);
        EXPECT_EQ(s.script.waitDay, 0);
        EXPECT_EQ(s.search.secondName, "");
        EXPECT_EQ(CountScriptCommands(c.line), static_cast<int>(c.commands.size()));
    }
}

TEST(ParseCommandLine, EmptyLineIsNoScript) {
    ProgramState s;
    s.script.commandIndex = 4;
    EXPECT_FALSE(ParseCommandLine(s, ""));
    EXPECT_EQ(s.script.commandIndex, 0);
    EXPECT_EQ(s.script.commandCount, 0);
}

std::string Commands(int n) {
    std::string line;
    for (int i = 1; i <= n; ++i) line += (i > 1 ? ";" : "") + std::string("SLEEP=0");
    return line;
}

TEST(ParseCommandLine, TwentyFiveCommandsFit) {
    ProgramState s;
    ASSERT_TRUE(ParseCommandLine(s, Commands(25)));
    EXPECT_EQ(s.script.commandCount, 25);
    EXPECT_EQ(CountScriptCommands(Commands(26)), 26);
}

TEST(RunStartup, MoreThanTwentyFiveCommandsRefusedBeforeAnythingRuns) {
    testing::TestApp t;
    testing::TempDir dir;
    RunStartup(t.app, dir.str(), Commands(26));
    EXPECT_TRUE(t.s.exitRequested);
    EXPECT_EQ(t.s.exitCode, 2);
    EXPECT_FALSE(t.s.script.active);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no home file read or written
}

TEST(JoinCommandLine, ArgumentsJoinedBySpaces) {
    EXPECT_EQ(JoinCommandLine({}), "");
    EXPECT_EQ(JoinCommandLine({"FIND=M", "57;GOTO=1"}), "FIND=M 57;GOTO=1");
    EXPECT_EQ(JoinCommandLine({"CAT=FULL.NCT;FIND=M 57"}), "CAT=FULL.NCT;FIND=M 57");
}

TEST(ScriptDriverStep, EndsWithZeroWhenScriptExhaustedWithoutSaveQuestion) {
    testing::TestApp t;
    t.s.files.configChanged = true;
    ASSERT_TRUE(ParseCommandLine(t.s, "X"));
    t.s.script.active = true;
    ScriptDriverStep(t.app);
    EXPECT_TRUE(t.s.exitRequested);
    EXPECT_EQ(t.s.exitCode, 0);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
}

TEST(ScriptDriverStep, NothingWhenNotScriptOrBusy) {
    testing::TestApp t;
    ScriptDriverStep(t.app);
    EXPECT_FALSE(t.s.exitRequested);
    ASSERT_TRUE(ParseCommandLine(t.s, "X"));
    t.s.script.active = true;
    t.s.script.commandBusy = true;
    ScriptDriverStep(t.app);
    EXPECT_FALSE(t.s.exitRequested);
}

TEST(MainWindowClose, NoQuestionWhenNothingChanged) {
    testing::TestApp t;
    OnMainWindowClose(t.app);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
    EXPECT_TRUE(t.s.exitRequested);
    EXPECT_EQ(t.s.exitCode, 0);
}

TEST(MainWindowClose, QuestionTextByHomeFileVersionAndCancelWritesNothing) {
    struct Case {
        double version;
        const char* question;
    } cases[] = {
        {6.11, "Do you want to save current configuration changes?"},
        {6.1, "NOCTA has been updated, \n\rOld Location File Should be Saved."},
    };
    for (const auto& c : cases) {
        testing::TestApp t;
        testing::TempDir dir;
        t.s.files.appDir = dir.str();
        t.s.files.configChanged = true;
        t.s.files.homeFileVersion = c.version;
        t.dialogs.inputAnswers = {""};
        OnMainWindowClose(t.app);
        ASSERT_EQ(t.dialogs.inputsAsked.size(), 1u);
        EXPECT_EQ(t.dialogs.inputsAsked[0].prompt, c.question);
        EXPECT_EQ(t.dialogs.inputsAsked[0].title, "Save Parameters in Home File");
        EXPECT_EQ(t.dialogs.inputsAsked[0].defaultText, "NOCTA.HOM");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

}  // namespace
}  // namespace nocta
