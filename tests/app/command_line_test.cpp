#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/fake_platform.h"
#include "actions/script_runner.h"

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
        s.ExitHour = 5;
        s.WaitDay = 3;
        s.SecondName = "old";
        ASSERT_TRUE(ParseCommandLine(s, c.line)) << c.line;
        EXPECT_EQ(s.ScriptCommandIndex, 1);
        ASSERT_EQ(s.ScriptCommandCount, static_cast<int>(c.commands.size())) << c.line;
        for (std::size_t i = 0; i < c.commands.size(); ++i) EXPECT_EQ(s.ScriptCommands[i + 1], c.commands[i]) << c.line;
        EXPECT_EQ(s.ExitHour, -1);
        EXPECT_EQ(s.WaitDay, 0);
        EXPECT_EQ(s.SecondName, "");
        EXPECT_EQ(CountScriptCommands(c.line), static_cast<int>(c.commands.size()));
    }
}

TEST(ParseCommandLine, EmptyLineIsNoScript) {
    ProgramState s;
    s.ScriptCommandIndex = 4;
    EXPECT_FALSE(ParseCommandLine(s, ""));
    EXPECT_EQ(s.ScriptCommandIndex, 0);
    EXPECT_EQ(s.ScriptCommandCount, 0);
}

std::string Commands(int n) {
    std::string line;
    for (int i = 1; i <= n; ++i) line += (i > 1 ? ";" : "") + std::string("SLEEP=0");
    return line;
}

TEST(ParseCommandLine, TwentyFiveCommandsFit) {
    ProgramState s;
    ASSERT_TRUE(ParseCommandLine(s, Commands(25)));
    EXPECT_EQ(s.ScriptCommandCount, 25);
    EXPECT_EQ(CountScriptCommands(Commands(26)), 26);
}

TEST(Main, MoreThanTwentyFiveCommandsRefusedBeforeAnythingRuns) {
    testing::TestApp t;
    testing::TempDir dir;
    RunStartup(t.app, dir.str(), Commands(26));
    EXPECT_TRUE(t.s.ExitRequested);
    EXPECT_EQ(t.s.ExitCode, 2);
    EXPECT_FALSE(t.s.ScriptMode);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no home file read or written
}

TEST(JoinCommandLine, ArgumentsJoinedBySpaces) {
    EXPECT_EQ(JoinCommandLine({}), "");
    EXPECT_EQ(JoinCommandLine({"FIND=M", "57;GOTO=1"}), "FIND=M 57;GOTO=1");
    EXPECT_EQ(JoinCommandLine({"CAT=FULL.NCT;FIND=M 57"}), "CAT=FULL.NCT;FIND=M 57");
}

TEST(ScriptDriverStep, EndsWithZeroWhenScriptExhaustedWithoutSaveQuestion) {
    testing::TestApp t;
    t.s.ConfigChanged = true;
    ASSERT_TRUE(ParseCommandLine(t.s, "X"));
    t.s.ScriptMode = true;
    ScriptDriverStep(t.app);
    EXPECT_TRUE(t.s.ExitRequested);
    EXPECT_EQ(t.s.ExitCode, 0);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
}

TEST(ScriptDriverStep, NothingWhenNotScriptOrBusy) {
    testing::TestApp t;
    ScriptDriverStep(t.app);
    EXPECT_FALSE(t.s.ExitRequested);
    ASSERT_TRUE(ParseCommandLine(t.s, "X"));
    t.s.ScriptMode = true;
    t.s.ScriptCommandBusy = true;
    ScriptDriverStep(t.app);
    EXPECT_FALSE(t.s.ExitRequested);
}

TEST(FormQueryUnload, NoQuestionWhenNothingChanged) {
    testing::TestApp t;
    OnMainWindowClose(t.app);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
    EXPECT_TRUE(t.s.ExitRequested);
    EXPECT_EQ(t.s.ExitCode, 0);
}

TEST(FormQueryUnload, QuestionTextByHomeFileVersionAndCancelWritesNothing) {
    struct Case { double version; const char* question; } cases[] = {
        {6.11, "Do you want to save current configuration changes?"},
        {6.1, "NOCTA has been updated, \n\rOld Location File Should be Saved."},
    };
    for (const auto& c : cases) {
        testing::TestApp t;
        testing::TempDir dir;
        t.s.AppDir = dir.str();
        t.s.ConfigChanged = true;
        t.s.HomeFileVersion = c.version;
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
