// Shared set-up of the catalog-record, entry and transient tests: a program
// with a fixed clock and place, catalogs written into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "kernel/angles.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"

namespace nocta::testing {

// A 100-column record with each text placed at its 1-based column.
inline std::string Record(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line(100, ' ');
    for (const auto& [column, text] : fields) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
}

class CatalogTest : public ::testing::Test {
protected:
    TestApp t;
    ProgramState& s = t.s;
    TempDir dir;

    void SetUp() override {
        FillCalendarTables(s);
        FillSolarSystemTables(s);
        s.files.appDir = dir.str();
        s.files.catalogDir = dir.str();
        // 40° N, 74° W; standard time five hours behind UT.
        s.observer.latitudeDegrees = 40;
        s.observer.latitude = 40 / nocta::kDegreesPerRadian;
        s.observer.longitudeDegrees = 74;
        s.observer.longitude = 74 / nocta::kDegreesPerRadian;
        s.clock.gmtOffset = 5;
        // December 1999: the epoch of date is 2000, so a 2000 record needs no precession.
        SetClock(1999, 12, 15, 22, 0, 0);
    }

    void SetClock(int year, int month, int day, int hour, int minute, int second) {
        t.clock.now = {year, month, day, hour, minute, second};
        s.clock.realTime = true;
        ReadSystemClock(t.app.platform.clock, t.app.state.clock, t.app.state.object);
        ComputeTimes(s);
    }

    std::string WriteCatalog(const std::string& name, const std::string& bytes) {
        dir.Write(name, bytes);
        s.files.catalogFileName = name;
        return (dir.path() / name).string();
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : t.dialogs.messagesShown) texts.push_back(m.text);
        return texts;
    }
};

}  // namespace nocta::testing
