// A program on fake platform parts with its files.appDir and catalog in a temporary
// folder, at latitude 50° N, and an event pump the test can script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/search.h"
#include "kernel/angles.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace nocta::testing {

// Runs `onPump` (with the pump's 1-based count) each time window events are let run.
class ScriptedEvents : public EventPump {
public:
    int pumped = 0;
    std::function<void(int)> onPump;
    // Whether a scan should let events run when it asks (false: it never does, as between a real pump's ticks).
    bool due = true;
    void DoEvents() override {
        ++pumped;
        if (onPump) onPump(pumped);
    }
    void Sleep(int) override {}
    bool Due() override { return due; }
};

// One 100-column catalog record.
inline std::string Record(const std::vector<std::string>& names, double raHours, double decDegrees,
                          const std::string& magnitude = " 5.00", const std::string& epoch = "2000", char flag = ' ') {
    std::string r(100, ' ');
    auto put = [&r](std::size_t column, const std::string& text) {
        for (std::size_t i = 0; i < text.size() && column - 1 + i < r.size(); ++i) r[column - 1 + i] = text[i];
    };
    for (std::size_t i = 0; i < names.size() && i < 5; ++i) put(1 + 12 * i, FixedWidth(names[i], 12));
    std::string ra = FormatDigits(raHours, raHours < 10 ? "0.0000" : "00.0000");
    put(68 - ra.size(), ra);
    put(70, FormatDigits(decDegrees, "00.0000"));
    r[87] = flag;
    put(89, magnitude);
    put(97, epoch);
    return r;
}

// Always above 20° at latitude 50° N, and always below the horizon.
inline std::string High(const std::vector<std::string>& names, const std::string& magnitude = " 5.00") {
    return Record(names, 6, 89, magnitude);
}
inline std::string Low(const std::vector<std::string>& names, const std::string& magnitude = " 5.00") {
    return Record(names, 6, -89, magnitude);
}

struct SearchFixture : ::testing::Test {
    TestApp t;
    ScriptedEvents events;
    Platform platform{t.clock, t.dialogs, t.desktop, events, t.timer, t.colours};
    App app{platform};
    ProgramState& s = app.state;
    MainWindowModel& f = app.mainWindow;
    FakeDialogs& dialogs = t.dialogs;
    TempDir dir;

    void SetUp() override {
        InitialiseMainWindow(f);
        FillCalendarTables(s);
        FillSolarSystemTables(s);
        s.files.appDir = dir.str();
        s.files.catalogDir = dir.str();
        s.files.catalogFileName = "TEST.NCT";
        t.clock.now = {2026, 12, 18, 22, 0, 0};
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        ComputeTimes(s);
        s.observer.latitude = 50 / nocta::kDegreesPerRadian;
        s.observer.latitudeDegrees = 50;
        s.observer.latitudeMinutes = 0;
        s.observer.latitudeHemisphere = "  N";
        s.observer.longitudeHemisphere = "  W";
    }

    std::filesystem::path WriteCatalog(const std::vector<std::string>& lines, const std::string& name = "TEST.NCT") {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        return dir.Write(name, bytes);
    }
    std::string Catalog(const std::string& name = "TEST.NCT") const { return dir.Read(name); }
    std::string MatchesText() const { return dir.Read("MATCHES.TXT"); }

    // Answers for the input boxes still to come.
    void Answer(std::initializer_list<std::string> answers) {
        for (const auto& a : answers) dialogs.inputAnswers.push_back(a);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : dialogs.messagesShown) texts.push_back(m.text);
        return texts;
    }
    std::string Shown() const { return Trim(s.object.name1); }
};

}  // namespace nocta::testing
