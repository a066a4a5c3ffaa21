#include <gtest/gtest.h>

#include <string>

#include "state/app.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

// The state's parts live behind references: a copy must own its own parts, or
// changing a scratch copy (as the Sun check does) would change the program's state.
TEST(ProgramStateHolder, CopiesOwnTheirPartsAndAssignmentKeepsTheTarget) {
    ProgramState original;
    original.clock.hour = 21;
    original.object.name1 = "M 31";
    original.observer.latitude = 0.9;
    original.exitCode = 3;

    ProgramState copy = original;
    EXPECT_NE(&copy.clock, &original.clock);
    EXPECT_NE(&copy.object, &original.object);
    EXPECT_EQ(copy.clock.hour, 21);
    EXPECT_EQ(copy.object.name1, "M 31");
    EXPECT_EQ(copy.observer.latitude, 0.9);
    EXPECT_EQ(copy.exitCode, 3);

    copy.clock.hour = 4;
    copy.object.name1 = "Moon";
    copy.observer.latitude = -0.5;
    EXPECT_EQ(original.clock.hour, 21);
    EXPECT_EQ(original.object.name1, "M 31");
    EXPECT_EQ(original.observer.latitude, 0.9);

    // Assignment copies the values into the target's own parts.
    ClockState* originalClock = &original.clock;
    original = copy;
    EXPECT_EQ(&original.clock, originalClock);
    EXPECT_EQ(original.clock.hour, 4);
    EXPECT_EQ(original.object.name1, "Moon");
    copy.object.name1 = "Mars";
    EXPECT_EQ(original.object.name1, "Moon");

    const ProgramState& same = original;
    original = same;
    EXPECT_EQ(original.object.name1, "Moon");
    EXPECT_EQ(original.clock.hour, 4);
}

// Each App builds its own window models with their own constructors.
TEST(ProgramStateHolder, EachAppHasItsOwnWindowModels) {
    nocta::testing::TestApp first, second;
    EXPECT_NE(&first.app.mainWindow, &second.app.mainWindow);
    EXPECT_EQ(first.app.loadWindow.window.caption, "Load Home Location File or GPS Data");
    first.app.mainWindow.caption = "changed";
    EXPECT_NE(second.app.mainWindow.caption, "changed");
}

}  // namespace
}  // namespace nocta
