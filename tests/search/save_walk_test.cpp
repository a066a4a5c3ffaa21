// The Save Matches walk loads its records in batches on every core; what it
// leaves must be what taking the same matches one by one with Next leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actions/best_of.h"
#include "actions/catalog_record.h"
#include "actions/matches_file.h"
#include "actions/precise_setting.h"
#include "actions/save_walk.h"
#include "search_fixture.h"
#include "state/catalog_files.h"
#include "state/current_object.h"
#include "state/search_state.h"

namespace nocta::testing {
namespace {

// Many batches: records that match "S" high and low, bright and faint, some with
// a second name, short lines, lines that match nothing, and marker lines.
std::vector<std::string> MixedCatalog() {
    std::vector<std::string> lines;
    for (int i = 0; i < 9000; ++i) {
        const std::string name = "S" + std::to_string(i);
        const double ra = (i * 7 % 240) / 10.0, dec = (i * 13 % 1780) / 10.0 - 89;
        const std::string magnitude = i % 5 == 0 ? "12.50" : i % 7 == 0 ? "" : " 4.25";
        const std::string second = i % 3 == 0 ? "MESSIER" : "OTHER";
        switch (i % 11) {
            case 0: lines.push_back("FILL " + std::to_string(i)); break;
            case 1: lines.push_back(Record({name, second}, ra, dec, magnitude).substr(0, 78)); break;
            case 2: lines.push_back(i % 4 == 0 ? "!Other     &" : Record({"X" + name}, ra, dec)); break;
            default: lines.push_back(Record({name, second, "NGC " + std::to_string(i)}, ra, dec, magnitude));
        }
    }
    // The catalog ends in records the filters turn away and lines that match nothing.
    lines.push_back(Low({"S-LOW", "MESSIER"}));
    lines.push_back(Record({"S-FAINT", "MESSIER"}, 6, 89, "15.00"));
    lines.push_back(Record({"S-NOSECOND", "OTHER"}, 6, 89));
    lines.push_back("FILL END");
    return lines;
}

struct Walk {
    std::string matchesFile;
    std::vector<std::string> matchList;
    int matchCount, matchCursor, acceptedCount, linesScanned;
    std::string recordBuffer, name1, name2, decText, raText, magnitude;
    double matchScore, raHours, raMinutes, decDegrees, decMinutes, altitude, azimuth;
    int source;
    bool transient, addable;
};

struct SaveWalk : SearchFixture {
    Walk Taken() {
        Walk w{MatchesText(),
               s.search.matchList,
               s.search.matchCount,
               s.search.matchCursor,
               s.search.acceptedCount,
               s.search.linesScanned,
               s.search.recordBuffer,
               s.object.name1,
               s.object.name2,
               s.object.decText,
               s.object.raText,
               s.object.magnitudeText,
               s.search.matchScore,
               s.object.position.raHours,
               s.object.position.raMinutes,
               s.object.position.decDegrees,
               s.object.position.decMinutes,
               s.object.apparentAltitude,
               s.object.azimuth,
               static_cast<int>(s.object.source),
               s.object.isTransient,
               s.object.addable};
        return w;
    }
};

TEST_F(SaveWalk, LeavesWhatTakingEachMatchWithNextLeaves) {
    struct Case {
        const char* label;
        const char* name;
        const char* second;
        float minAltitude;
        double faintest;
        bool pumpOften;         // a batch is committed at every hundred-line mark
        std::size_t blockSize;  // of the walk by blocks; 0: as the program reads them
    } cases[] = {
        {"every S", "S", "", -90, 100, false, 0},
        {"above 20 degrees, brighter than 6", "S", "", 20, 6, false, 0},
        {"with a second name", "S", "MESS", -90, 100, false, 0},
        {"all filters, events let run often", "S", "MESS", 10, 10, true, 0},
        {"a name that ends the walk on lines that match nothing", "S1", "", 30, 100, false, 0},
        // Block ends fall inside lines, between a CR and its LF, and blocks hold no line at all.
        {"every S, blocks smaller than a line", "S", "", -90, 100, false, 61},
        {"all filters, events often, odd blocks", "S", "MESS", 10, 10, true, 4093},
    };
    const std::size_t programBlocks = app.search.saveWalk.walk.blockSize;
    WriteCatalog(MixedCatalog());
    // Batches of an odd size, so that several are read while others load, and their ends fall anywhere.
    app.search.saveWalk.recordsPerBatch = 733;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        events.due = c.pumpOften;
        app.search.saveWalk.walk.blockSize = c.blockSize != 0 ? c.blockSize : programBlocks;
        auto start = [&] {
            dialogs.messagesShown.clear();
            s.search.minAltitude = c.minAltitude;
            s.search.faintestMagnitude = c.faintest;
            return StartSearch(app, c.name, c.second);
        };
        s.search.acceptedCount = 0;
        ASSERT_TRUE(start());
        while (NextMatch(app)) {}
        const Walk byNext = Taken();

        s.search.acceptedCount = 0;
        ASSERT_TRUE(start());
        OnSaveMatches(app);
        const Walk saved = Taken();

        ASSERT_GT(byNext.matchCount, 10);
        EXPECT_EQ(saved.matchesFile, byNext.matchesFile);
        EXPECT_EQ(saved.matchList, byNext.matchList);
        EXPECT_EQ(saved.matchCount, byNext.matchCount);
        EXPECT_EQ(saved.matchCursor, byNext.matchCursor);
        EXPECT_EQ(saved.acceptedCount, byNext.acceptedCount);
        EXPECT_EQ(saved.linesScanned, byNext.linesScanned);
        EXPECT_EQ(saved.recordBuffer, byNext.recordBuffer);
        EXPECT_EQ(saved.matchScore, byNext.matchScore);
        EXPECT_EQ(saved.name1, byNext.name1);
        EXPECT_EQ(saved.name2, byNext.name2);
        EXPECT_EQ(saved.decText, byNext.decText);
        EXPECT_EQ(saved.raText, byNext.raText);
        EXPECT_EQ(saved.magnitude, byNext.magnitude);
        EXPECT_EQ(saved.raHours, byNext.raHours);
        EXPECT_EQ(saved.raMinutes, byNext.raMinutes);
        EXPECT_EQ(saved.decDegrees, byNext.decDegrees);
        EXPECT_EQ(saved.decMinutes, byNext.decMinutes);
        EXPECT_EQ(saved.altitude, byNext.altitude);
        EXPECT_EQ(saved.azimuth, byNext.azimuth);
        EXPECT_EQ(saved.source, byNext.source);
        EXPECT_EQ(saved.transient, byNext.transient);
        EXPECT_EQ(saved.addable, byNext.addable);
    }
}

// Window events that change what records are loaded with take effect from the
// line after them on: the walk goes on with the new filter, not the one it began with.
TEST_F(SaveWalk, AFilterChangedWhileEventsRunHoldsFromThatLineOn) {
    std::vector<std::string> lines;
    for (int i = 0; i < 6000; ++i)
        lines.push_back(i % 2 == 0 ? High({"S" + std::to_string(i)}) : Low({"S" + std::to_string(i)}));
    WriteCatalog(lines);
    app.search.saveWalk.walk.blockSize = 7919;
    s.search.minAltitude = -90;
    ASSERT_TRUE(StartSearch(app, "S", ""));
    int changedAt = 0;  // lines read when the filter changed
    events.onPump = [&](int) {
        if (changedAt != 0 || s.search.linesScanned < 2500) return;
        changedAt = s.search.linesScanned - 1;  // the mark's own line is read after the events
        s.search.minAltitude = 20;
    };
    OnSaveMatches(app);
    ASSERT_GT(changedAt, 0);
    // Line n (from 1) is below the horizon when n is even.
    const int below = changedAt / 2;
    const int expected = changedAt + (static_cast<int>(lines.size()) - changedAt + 1) / 2;
    EXPECT_EQ(s.search.savedMatchCount, expected);
    const std::string text = MatchesText();
    int belowWritten = 0;
    for (std::size_t at = text.find("Alt=-"); at != std::string::npos; at = text.find("Alt=-", at + 1)) ++belowWritten;
    EXPECT_EQ(belowWritten, below);
}

// Between batches the windows show the current object: after a batch whose last records were
// turned away, it is the last one loaded, as when they are taken one by one.
TEST_F(SaveWalk, ABatchEndsOnTheLastRecordLoaded) {
    WriteCatalog({High({"S0", "MESSIER"})});
    s.search.minAltitude = 20;
    ASSERT_TRUE(StartSearch(app, "S", "MESS"));
    s.search.savingMatches = true;
    const int acceptedBefore = s.search.acceptedCount;
    const std::string taken = High({"S1", "MESSIER"}), low = Low({"S2", "MESSIER"}), other = High({"S3", "OTHER"});
    for (const auto& record : {taken, low, other}) QueueRecord(app, record, 1);
    CommitQueuedRecords(app);
    EXPECT_EQ(s.search.matchCount, 2);
    EXPECT_EQ(Trim(s.search.matchList[2]), Trim(taken));
    EXPECT_EQ(s.search.acceptedCount, acceptedBefore + 1);
    EXPECT_EQ(Shown(), "S2");  // loaded, below 20°; S3 fails the second name and loads nothing
    EXPECT_LT(s.object.apparentAltitude, 0);
    EXPECT_EQ(s.search.recordBuffer, other);
    EXPECT_EQ(s.search.matchScore, 0);
    EXPECT_EQ(s.object.source, ObjectSource::Found);
    app.search.matches.Flush();
    EXPECT_NE(MatchesText().find(" 2. S1"), std::string::npos);
}

// Record lines whose every field takes the forms catalogs hold and the odd ones
// a hand-edited file may: blank, signed, rounded to the hour or the pole, too
// many digits, an exponent, stray characters, Latin-1 names, flags in Name1's
// last column, short lines and long ones.
std::vector<std::string> OddFieldCatalog(std::size_t lines) {
    const char* names[] = {"NGC 224", "\xC9toile", "M 31       &", "Vega       ^", "", "MESSIER 1", "A\xFF\xE9Z"};
    const char* ras[] = {" 0.0000", "23.9999", "24.0000", "-1.5000", "  12.5", "",       "1e1",
                         "12.3x",   "99.9999", " 5.5 5",  "18.6156", "0",      "6.00001"};
    const char* decs[] = {"-00.5000", "-0.0000", "90.0000", "-90.0000", "89.99999", "",     "+12.5",
                          "- 5.5",    "45",      "38.7837", "-0.00001", "1d1",      "-89.9"};
    const char* magnitudes[] = {"", " 5.70", "99.00", "-1.46", "12.345", "1e1", "  x", "15.00", "5.7   2", " 0.29"};
    const char* epochs[] = {"", "2000", "1950", "2100", "0", "19x5", "-500", "1875"};
    std::uint32_t seed = 12345;
    auto next = [&seed](std::size_t n) {
        seed = seed * 1664525U + 1013904223U;
        return static_cast<std::size_t>((seed >> 8) % n);
    };
    auto pick = [&next](const auto& table) { return std::string(table[next(std::size(table))]); };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines; ++i) {
        std::string r(100, ' ');
        auto put = [&r](std::size_t column, const std::string& text) {
            for (std::size_t k = 0; k < text.size() && column - 1 + k < r.size(); ++k) r[column - 1 + k] = text[k];
        };
        for (std::size_t field = 0; field < 5; ++field) put(1 + 12 * field, pick(names));
        const std::string ra = pick(ras);
        put(68 - std::min<std::size_t>(ra.size(), 7), ra);
        put(70, pick(decs));
        put(89, pick(magnitudes));
        put(97, pick(epochs));
        switch (next(6)) {
            case 0: r.resize(60 + next(40)); break;  // cut short anywhere in the numbers
            case 1: r += "  trailing words"; break;  // longer than a record
            default: break;
        }
        out.push_back(r);
    }
    return out;
}

// The walk loads each record on values alone; loading it into the program's
// state and writing the entry from there must give the same verdict and bytes.
TEST_F(SaveWalk, EachRecordLoadsOnValuesAsOnTheProgramsState) {
    const std::vector<std::string> lines = OddFieldCatalog(30000);
    struct Case {
        const char* label;
        bool precise;
        double latitudeDegrees;
        const char* second;
        float minAltitude;
        double faintest;
    } cases[] = {
        {"classic, no filters", false, 50, "", -90, 100},
        {"classic, far south, all filters", false, -33.9, "MESS", 10, 6},
        {"classic, at the pole", false, 90, "", 0, 100},
        {"precise, no filters", true, 50, "", -90, 100},
        {"precise, all filters", true, 19.8, "MESS", 5, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetPrecisePositions(app.state, app.mainWindow, c.precise);
        s.observer.latitude = c.latitudeDegrees / kDegreesPerRadian;
        s.search.secondName = c.second;
        s.search.minAltitude = c.minAltitude;
        s.search.faintestMagnitude = c.faintest;
        ComputeTimes(s);
        const RecordLoader loader = RecordLoaderOf(s);
        int accepted = 0, filtered = 0;
        for (const std::string& line : lines) {
            std::string onValues, onState;
            std::size_t valuesEnd = 0;
            const RecordVerdict byValues = LoadWalkRecord(loader, line, onValues, valuesEnd);
            s.search.recordBuffer = line;
            const RecordVerdict byState = LoadOrdinaryRecord(s);
            ASSERT_EQ(byValues, byState) << line;
            if (byState != RecordVerdict::Accepted) {
                filtered += byState == RecordVerdict::FilteredOut;
                continue;
            }
            ++accepted;
            const std::size_t stateEnd = AppendCatalogEntryBody(s, onState, 0);
            ASSERT_EQ(onValues.substr(0, valuesEnd), onState.substr(0, stateEnd)) << line;
        }
        // The table reaches every verdict.
        EXPECT_GT(accepted, 1000);
        if (c.minAltitude >= 0 || c.faintest < 100) {
            EXPECT_GT(filtered, 1000);
        }
    }
}

}  // namespace
}  // namespace nocta::testing
