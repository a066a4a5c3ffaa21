// The shipped catalogs read through the program's own loader and search: the
// format of every FULL.NCT line, the search prompt's examples, a spot table of
// independently known positions, and the transient maker against PyEphem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/catalog_record.h"
#include "actions/clock_actions.h"
#include "actions/search.h"
#include "kernel/alias_index.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "support/fake_platform.h"
#include "views/clock_view.h"

namespace nocta::testing {
namespace {

const std::string kDataDir = std::string(NOCTA_SOURCE_DIR) + "/data";
const std::string kFixtures = std::string(NOCTA_TEST_DATA_DIR) + "/catalogdata";
constexpr double kDegPerRad = 57.29577951308232;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lines split at CR LF; a line end of any other kind stays inside a line.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Rows of a comma-separated fixture, comment lines left out.
std::vector<std::vector<std::string>> CsvRows(const std::string& name) {
    std::ifstream in(kFixtures + "/" + name);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, ',');) cells.push_back(cell);
        if (line.back() == ',') cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

double Sexagesimal(const std::string& text) {
    std::istringstream in(text);
    double a = 0, b = 0, c = 0;
    in >> a >> b >> c;
    double value = std::fabs(a) + b / 60 + c / 3600;
    return Trim(text).front() == '-' ? -value : value;
}

double ArcminutesApart(double ra1Hours, double dec1, double ra2Hours, double dec2) {
    double r1 = ra1Hours * 15 / kDegPerRad, d1 = dec1 / kDegPerRad;
    double r2 = ra2Hours * 15 / kDegPerRad, d2 = dec2 / kDegPerRad;
    double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(r1 - r2);
    return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) * kDegPerRad * 60;
}

// A program whose epoch of date is 2000 (so 2000 records are not precessed),
// with FULL.NCT of the source tree as its catalog and files.appDir in a temporary folder.
class ShippedCatalogTest : public ::testing::Test {
protected:
    TestApp t;
    ProgramState& s = t.s;
    TempDir dir;

    void SetUp() override {
        FillCalendarTables(s);
        s.files.appDir = dir.str();
        s.files.catalogDir = kDataDir;
        s.files.catalogFileName = "FULL.NCT";
        s.script.active = true;  // no message boxes at the end of a search
        s.observer.latitudeDegrees = 40;
        s.observer.latitude = 40 / kDegPerRad;
        s.observer.longitudeDegrees = 74;
        s.observer.longitude = 74 / kDegPerRad;
        s.clock.gmtOffset = 5;
        t.clock.now = {1999, 12, 15, 22, 0, 0};
        s.clock.realTime = true;
        ReadSystemClock(t.app.platform.clock, t.app.state.clock, t.app.state.object);
        ComputeTimes(s);
    }

    // The current object's four names before the constellation.
    std::vector<std::string> Names() const {
        return {Trim(s.object.name1), Trim(s.object.name2), Trim(s.object.name3), Trim(s.object.name4)};
    }

    // A row of a fixture: the search (row[0]) finds the record named row[1]
    // first; a third cell, when not blank, is among the record's other names.
    void ExpectFoundFirst(const std::vector<std::string>& row) {
        SCOPED_TRACE("search " + row[0]);
        ASSERT_TRUE(StartSearch(t.app, row[0], ""));
        const std::vector<std::string> names = Names();
        EXPECT_EQ(names[0], row[1]);
        if (row.size() > 2 && !row[2].empty()) {
            EXPECT_NE(std::find(names.begin() + 1, names.end(), row[2]), names.end()) << "names lack " << row[2];
        }
    }

    // Every row of a fixture of that many cells (at least minRows rows).
    void ExpectEachFoundFirst(const std::string& fixture, std::size_t cells, std::size_t minRows) {
        auto rows = CsvRows(fixture);
        ASSERT_GE(rows.size(), minRows);
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), cells);
            ExpectFoundFirst(row);
        }
    }

    double CurrentRA() const { return s.object.position.raHours + s.object.position.raMinutes / 60; }
    double CurrentDec() const {
        double magnitude = std::fabs(s.object.position.decDegrees) + s.object.position.decMinutes / 60;
        return (s.object.position.decDegrees < 0 || s.object.position.decSign < 0) ? -magnitude : magnitude;
    }
};

TEST_F(ShippedCatalogTest, EveryLineOfFullNctHasTheRecordFormatAndLoads) {
    std::string bytes = ReadBytes(kDataDir + "/FULL.NCT");
    ASSERT_GT(bytes.size(), 1000000u) << "FULL.NCT missing or truncated";
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0][87], 'L');
    EXPECT_NE(lines[0][87], 'T');

    std::set<std::string> firstNames;
    std::set<int> markedBodies;
    int records = 0, bestMarked = 0, secondMarked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
        ASSERT_EQ(line.size(), kRecordWidth);
        for (char c : line) ASSERT_TRUE(c >= 32 && c < 127) << "not plain ASCII";
        if (line[0] == '!') {
            ASSERT_EQ(line.substr(0, 8), "!Planet=");
            int body = static_cast<int>(NumericValue(line.substr(8, 2)));
            EXPECT_TRUE(body >= 1 && body <= 8) << "body " << body;
            EXPECT_TRUE(line[11] == '&' || line[11] == '^');
            markedBodies.insert(body);
            EXPECT_FALSE(LoadCatalogRecord(t.app, line)) << "a marker line outside Best of the Sky";
            continue;
        }
        ++records;
        if (line[11] == '&') ++bestMarked;
        if (line[11] == '^') ++secondMarked;
        std::string names = line.substr(0, 11) + line.substr(12, 48);
        EXPECT_EQ(names.find_first_of("&^"), std::string::npos) << "marker outside column 12";
        EXPECT_EQ(line[87], ' ');
        EXPECT_EQ(Trim(line.substr(78, 9)), "");
        EXPECT_EQ(line.substr(66, 3).find(' '), 1u) << "right ascension must end in column 67";

        ASSERT_TRUE(LoadCatalogRecord(t.app, line));
        EXPECT_EQ(s.object.catalogEpoch, 2000);
        EXPECT_EQ(s.object.name1.size(), 12u);
        EXPECT_EQ(s.object.name1[11], ' ');
        EXPECT_TRUE(firstNames.insert(UpperCase(Trim(s.object.name1))).second) << "duplicate Name1";
        EXPECT_GE(CurrentRA(), 0);
        EXPECT_LT(CurrentRA(), 24);
        EXPECT_GE(CurrentDec(), -90);
        EXPECT_LE(CurrentDec(), 90);
        EXPECT_NEAR(CurrentRA(), NumericValue(line.substr(60, 9)), 1e-6);
        EXPECT_NEAR(CurrentDec(), NumericValue(line.substr(69, 9)), 1e-6);
        EXPECT_GE(s.object.magnitude, -1.5);
        EXPECT_LE(s.object.magnitude, 99);
        if (HasFatalFailure() || HasFailure()) return;  // one broken line is enough to show
    }
    EXPECT_GT(records, 19000);
    EXPECT_EQ(markedBodies, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_GE(bestMarked, 80);
    EXPECT_LE(bestMarked, 130);
    EXPECT_GE(secondMarked, 200);
    EXPECT_LE(secondMarked, 500);
}

// The search prompt's examples each find the intended object first.
TEST_F(ShippedCatalogTest, PromptExamplesFindTheIntendedObjectFirst) {
    ExpectEachFoundFirst("example_searches.csv", 2, 11);
}

TEST_F(ShippedCatalogTest, SpotObjectsAgreeWithIndependentPositionsAndMagnitudes) {
    auto rows = CsvRows("spot_objects.csv");
    ASSERT_GE(rows.size(), 11u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        SCOPED_TRACE(row[1]);
        ASSERT_TRUE(StartSearch(t.app, row[0], ""));
        EXPECT_EQ(Trim(s.object.name1), row[1]);
        EXPECT_LT(ArcminutesApart(CurrentRA(), CurrentDec(), Sexagesimal(row[2]), Sexagesimal(row[3])), 1.0);
        if (!Trim(row[4]).empty()) {
            EXPECT_NEAR(s.object.magnitude, NumericValue(row[4]), 0.2);
        }
    }
}

// The catalog tool's mends hold in the committed file: each record where
// OpenNGC puts it, with OpenNGC's magnitude and type.
TEST_F(ShippedCatalogTest, MendedRecordsAgreeWithOpenNgc) {
    auto rows = CsvRows("mended_records.csv");
    ASSERT_GE(rows.size(), 7u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u);
        SCOPED_TRACE(row[1]);
        ASSERT_TRUE(StartSearch(t.app, row[0], ""));
        EXPECT_EQ(Trim(s.object.name1), row[1]);
        EXPECT_LT(ArcminutesApart(CurrentRA(), CurrentDec(), NumericValue(row[2]), NumericValue(row[3])), 0.1);
        EXPECT_NEAR(s.object.magnitude, row[4].empty() ? 99.0 : NumericValue(row[4]), 0.01);
        EXPECT_EQ(Trim(s.object.name2), row[5]);
    }
    // A duplicate identification that stood at NGC 6259's place is gone.
    EXPECT_FALSE(StartSearch(t.app, "NGC 6222 ", ""));
    EXPECT_TRUE(StartSearch(t.app, "NGC 6259 ", ""));
    // An IC number OpenNGC puts elsewhere is off the NGC record; a proper name is on its own star only.
    struct Named {
        const char* typed;
        const char* name1;
        const char* name2;
    };
    const Named named[] = {{"NGC 6111 ", "NGC 6111", "galaxy"}, {"NGC 1435 ", "NGC 1435", "nebula refl"},
                           {"Menkar ", "Menkar", "Alp Cet"},    {"Lam Cet ", "Lam Cet", "91 Cet"},
                           {"Alnair ", "Alnair", "Alp Gru"},    {"Zet Cen ", "Zet Cen", "HR 5231"}};
    for (const auto& n : named) {
        SCOPED_TRACE(n.typed);
        ASSERT_TRUE(StartSearch(t.app, n.typed, ""));
        EXPECT_EQ(Trim(s.object.name1), n.name1);
        EXPECT_EQ(Trim(s.object.name2), n.name2);
        EXPECT_FALSE(NextMatch(t.app));  // the name stands on no other record
    }
}

// The alias index beside FULL.NCT reads, is in the order the program looks
// it up in, and names only records FULL.NCT holds.
TEST_F(ShippedCatalogTest, AliasIndexNamesFirstNamesOfFullNct) {
    const std::string text = ReadBytes(kDataDir + "/FULL.ALIASES.TXT");
    AliasIndex index;
    std::string error;
    ASSERT_TRUE(index.Parse(text, &error)) << error;
    EXPECT_GT(index.Size(), 5000u);

    std::set<std::string> firstNames;
    for (const auto& line : CrLfLines(ReadBytes(kDataDir + "/FULL.NCT")))
        if (!line.empty() && line[0] != '!') firstNames.insert(Trim(line.substr(0, 11)));
    std::string previousKey;
    std::size_t aliases = 0;
    for (const auto& line : CrLfLines(text)) {
        if (line.empty() || line[0] == '#') continue;
        ++aliases;
        std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string key = AliasKey(line.substr(0, tab));
        EXPECT_LE(previousKey, key) << "not sorted at " << line;
        previousKey = key;
        EXPECT_EQ(firstNames.count(line.substr(tab + 1)), 1u) << "no record has the first name of " << line;
        for (char c : line) ASSERT_TRUE(c == '\t' || (c >= 32 && c < 127)) << line;
    }
    EXPECT_EQ(aliases, index.Size());
    // The long IAU names that no name field holds are there.
    EXPECT_EQ(index.Lookup("Kaus Australis"), std::vector<std::string>{"Eps Sgr"});
    EXPECT_EQ(index.Lookup("Rigil Kentaurus"), std::vector<std::string>{"Alp1 Cen"});
}

// Objects known by a name that no NGC or IC number gives: Abell's planetaries
// by number, asterisms, nicknames. The search gives the intended record first,
// and that record carries the name observers read in a list.
TEST_F(ShippedCatalogTest, NamedObjectsAreFoundByTheNamesObserversType) {
    ExpectEachFoundFirst("named_objects.csv", 3, 20);
    // A compact group known by its members alone gives them in letter order.
    ASSERT_TRUE(StartSearch(t.app, "Hickson 44", ""));
    for (const char* member : {"NGC 3193", "NGC 3185", "NGC 3187"}) {
        ASSERT_TRUE(NextMatch(t.app));
        EXPECT_EQ(Trim(s.object.name1), member);
    }
    // Abell's galaxy cluster of the same number is still found, after the nebula.
    ASSERT_TRUE(StartSearch(t.app, "Abell 39", ""));
    ASSERT_TRUE(NextMatch(t.app));
    EXPECT_EQ(Trim(s.object.name1), "Abell 39");
    EXPECT_EQ(Trim(s.object.name2), "Gx cluster");
}

// Every Abell planetary of the catalog tool's table has a record that a search
// for "Abell N" finds first and that carries "Abell N", and no two share one.
TEST_F(ShippedCatalogTest, EveryAbellPlanetaryOfTheTableIsFoundByItsNumber) {
    std::ifstream table(std::string(NOCTA_SOURCE_DIR) + "/tools/catalog/abell_planetaries.tsv");
    std::set<std::string> records;
    std::size_t rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++rows;
        const std::string abell = "Abell " + line.substr(0, line.find('\t'));
        SCOPED_TRACE(abell);
        ASSERT_TRUE(StartSearch(t.app, abell, ""));
        const std::vector<std::string> names = Names();
        EXPECT_NE(std::find(names.begin(), names.end(), abell), names.end());
        EXPECT_NE(names[1], "Gx cluster");
        EXPECT_TRUE(records.insert(names[0]).second) << names[0] << " found twice";
    }
    EXPECT_GE(rows, 50u);
}

// ---------------------------------------------------------------- transient maker

bool TransientMakerRuns() { return std::system("/usr/bin/python3 -c 'import erfa' >/dev/null 2>&1") == 0; }

std::string RunMaker(const std::string& arguments, const std::string& output) {
    std::string command = "/usr/bin/python3 '" + std::string(NOCTA_SOURCE_DIR) +
                          "/tools/transient/make_transient.py' " + arguments + " -o '" + output + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadBytes(output);
}

// "2027-05-01T12" -> "0501 12 2027", the record's time stamp.
std::string TimeStamp(const std::string& instant) {
    return instant.substr(5, 2) + instant.substr(8, 2) + " " + instant.substr(11, 2) + " " + instant.substr(0, 4);
}

TEST_F(ShippedCatalogTest, TransientMakerAgreesWithPyEphemAtThreeInstants) {
    if (!TransientMakerRuns()) GTEST_SKIP() << "the transient maker needs /usr/bin/python3 with python3-erfa";
    auto rows = CsvRows("transient_ephem.csv");
    ASSERT_EQ(rows.size(), 6u);  // three instants each of an asteroid and a comet
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        std::string bytes = RunMaker("--mpc '" + kFixtures + "/" + row[0] + "' --start " + row[1] + " --days 0.0417",
                                     dir.str() + "/T.NCT");
        std::vector<std::string> lines = CrLfLines(bytes);
        ASSERT_EQ(lines.size(), 1u);
        const std::string& record = lines[0];
        ASSERT_EQ(record.size(), kRecordWidth);
        EXPECT_EQ(record.substr(0, 12), TimeStamp(row[1]));
        EXPECT_EQ(record[87], 'T');
        double apart = ArcminutesApart(NumericValue(record.substr(60, 9)), NumericValue(record.substr(69, 9)),
                                       NumericValue(row[2]), NumericValue(row[3]));
        // The record keeps 4 decimals of an hour (up to 2.7" of arc); the
        // computations themselves agree within 1".
        EXPECT_LT(apart * 60, 4.0);
    }
}

// The catalog tool's check of its Abell table against stellarium's DSO
// catalog: the shipped table holds; a table with a row stellarium does not
// bear out is refused with the reason.
TEST_F(ShippedCatalogTest, AbellTableCheckRefusesRowsTheDsoCatalogDoesNotBearOut) {
    if (!TransientMakerRuns() || std::system("test -r /usr/share/stellarium/nebulae/default/catalog.dat") != 0)
        GTEST_SKIP() << "the check needs /usr/bin/python3 with python3-erfa and stellarium-data";
    const std::string tool = std::string(NOCTA_SOURCE_DIR) + "/tools/catalog/named_objects.py";
    const std::string shipped = ReadBytes(std::string(NOCTA_SOURCE_DIR) + "/tools/catalog/abell_planetaries.tsv");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = shipped;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string table;
        const char* reason;  // nullptr: the table holds
    };
    const Case cases[] = {
        {"the shipped table", shipped, nullptr},
        {"two designations swapped",
         replaced("30\tPN G208.5+33.2\n31\tPN G219.1+31.2", "30\tPN G219.1+31.2\n31\tPN G208.5+33.2"),
         "comes before Abell 30 ("},
        {"a designation where no planetary is", replaced("39\tPN G047.0+42.4", "39\tPN G047.0+40.4"),
         "Abell 39: no record of PN G047.0+40.4"},
        {"a planetary's designation for a remnant", replaced("85\tSNR G116.9+00.1", "85\tSNR G118.7+08.2"),
         "Abell 85: no record of SNR G118.7+08.2"},
        {"a number twice", replaced("2\tPN G122.1-04.9", "1\tPN G122.1-04.9"), "each once, in order"},
        {"a line without a designation", replaced("3\tPN G131.5+02.6", "3 PN G131.5+02.6"),
         "abell.tsv:15: not an Abell number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = dir.str() + "/abell.tsv", out = dir.str() + "/out.txt";
        std::ofstream(table, std::ios::binary) << c.table;
        const std::string command = "/usr/bin/python3 '" + tool + "' '" + table + "' >'" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string said = ReadBytes(out);
        if (c.reason == nullptr) {
            EXPECT_EQ(status, 0) << said;
            EXPECT_NE(said.find("Abell planetaries agree with stellarium"), std::string::npos) << said;
        } else {
            EXPECT_NE(status, 0) << said;
            EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        }
    }
}

TEST_F(ShippedCatalogTest, VestaSampleIsATransientCatalogOfHourlyPositions) {
    std::string bytes = ReadBytes(kDataDir + "/VESTA.NCT");
    std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 365u * 24u);
    for (const auto& line : lines) {
        ASSERT_EQ(line.size(), kRecordWidth) << line;
        ASSERT_EQ(line[87], 'T') << line;
    }
    EXPECT_EQ(lines[0].substr(0, 12), "1218 00 2026");
    EXPECT_EQ(lines[1].substr(0, 12), "1218 01 2026");
    EXPECT_EQ(lines.back().substr(0, 12), "1217 23 2027");
    EXPECT_EQ(Trim(lines[0].substr(12, 12)), "4 Vesta");
    EXPECT_EQ(Trim(lines[0].substr(24, 12)), "Ep 2022Aug09");

    s.files.catalogFileName = "VESTA.NCT";
    EXPECT_EQ(ReadCatalogHeader(t.app), lines[0]);
    EXPECT_TRUE(s.search.transientCatalog);

    // Its positions are the maker's for kstars-data's Vesta elements, which
    // PyEphem puts at the same places.
    for (const auto& row : CsvRows("transient_ephem.csv")) {
        if (row[0] != "vesta_mpcorb.txt") continue;
        SCOPED_TRACE(row[1]);
        std::string key = TimeStamp(row[1]);
        auto it =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.substr(0, 12) == key; });
        ASSERT_NE(it, lines.end());
        double apart = ArcminutesApart(NumericValue(it->substr(60, 9)), NumericValue(it->substr(69, 9)),
                                       NumericValue(row[2]), NumericValue(row[3]));
        EXPECT_LT(apart * 60, 4.0);
    }
}

}  // namespace
}  // namespace nocta::testing
