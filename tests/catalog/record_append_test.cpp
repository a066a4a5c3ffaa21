#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "actions/catalog_record.h"
#include "kernel/text_numbers.h"
#include "record_fixture.h"
#include "state/current_object.h"
#include "state/files_state.h"

namespace nocta {
namespace {

using testing::Record;

class AppendRecord : public testing::CatalogTest {
protected:
    void Object(const std::string& name, double raHours, double raMinutes, double decDegrees, double decMinutes,
                int16_t decSign, const std::string& magnitude) {
        s.object.source = ObjectSource::Found;
        s.object.body = Body::None;
        s.object.name1 = name;
        s.object.name2 = s.object.name3 = s.object.name4 = s.object.name5 = "";
        s.object.position.raHours = raHours;
        s.object.position.raMinutes = raMinutes;
        s.object.position.decDegrees = decDegrees;
        s.object.position.decMinutes = decMinutes;
        s.object.position.decSign = decSign;
        s.object.decText = " 0";
        s.object.magnitudeText = magnitude;
    }

    // The lines of the catalog file, each with its CR LF checked and removed.
    std::vector<std::string> Lines(const std::string& name) {
        std::string bytes = dir.Read(name);
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) {
                ADD_FAILURE() << "last line has no CR LF";
                break;
            }
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};

// Columns written for one object, and the same object read back.
TEST_F(AppendRecord, RoundTripThroughTheFile) {
    struct Case {
        const char* what;
        std::string name;
        double raHours, raMinutes, decDegrees, decMinutes;
        int16_t decSign;
        std::string magnitude;
        std::string ra;   // columns 61-69
        std::string dec;  // columns 70-78
        std::string mag;  // columns 89-96
    };
    const Case cases[] = {
        {"9h 30m", "M 99", 9, 30, 14, 25, 1, "7.459", " 9.5000  ", "14.4167  ", " 7.45   "},
        {"12h 15m", "NGC 4258", 12, 15, -41, 30, 1, "11.2", "12.2500  ", "-41.5000 ", "11.20   "},
        {"just south of the equator", "Eq", 6, 0, 0, 15, -1, "0.29", " 6.0000  ", "-00.2500 ", " 0.29   "},
        {"binary trap 4.35", "Trap", 0, 3, 89, 59.994, 1, "4.35", " 0.0500  ", "89.9999  ", " 4.35   "},
        {"unspecified magnitude", "Faint", 23, 59.9, -90, 0, 1, "99", "23.9983  ", "-90.0000 ", "99.00   "},
        {"bright star", "Sirius", 6, 45.15, -16, 43, 1, "-1.466", " 6.7525  ", "-16.7167 ", " -1.46  "},
        {"name cut to 12", "Fourteen chars", 1, 0, 1, 0, 1, "5", " 1.0000  ", "01.0000  ", " 5.00   "},
    };
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object(c.name, c.raHours, c.raMinutes, c.decDegrees, c.decMinutes, c.decSign, c.magnitude);
        s.object.catalogEpoch = 2000;
        s.files.catalogFileName = "MINE.NCT";
        ASSERT_TRUE(AppendCurrentObject(t.app));
        auto lines = Lines("MINE.NCT");
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(++line));
        const std::string& record = lines.back();
        ASSERT_EQ(record.size(), 100u);
        EXPECT_EQ(record.substr(0, 12), FixedWidth(c.name, 12));
        EXPECT_EQ(record.substr(12, 48), std::string(48, ' '));
        EXPECT_EQ(record.substr(60, 9), c.ra);
        EXPECT_EQ(record.substr(69, 9), c.dec);
        EXPECT_EQ(record.substr(78, 10), std::string(10, ' '));  // unused columns and the flag
        EXPECT_EQ(record.substr(88, 8), c.mag);
        EXPECT_EQ(record.substr(96, 4), "2000");
        EXPECT_EQ(s.object.source, ObjectSource::Record);

        // Read back: the same position within the rounding of four decimals.
        double ra = c.raHours * 60 + c.raMinutes,
               dec = c.decDegrees * 60 + (c.decDegrees < 0 || c.decSign < 0 ? -c.decMinutes : c.decMinutes);
        ASSERT_TRUE(LoadCatalogRecord(t.app, record));
        EXPECT_NEAR(s.object.position.raHours * 60 + s.object.position.raMinutes, ra, 0.0031);
        EXPECT_NEAR(
            s.object.position.decDegrees * 60 + (s.object.position.decDegrees < 0 || s.object.position.decSign < 0
                                                     ? -s.object.position.decMinutes
                                                     : s.object.position.decMinutes),
            dec, 0.0031);
        EXPECT_EQ(s.object.name1, FixedWidth(c.name, 12));
    }
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
}

TEST_F(AppendRecord, RecordStartsOnItsOwnLineAndOldBytesStay) {
    // A last line without its line end, and a Latin-1 name.
    const std::string old = Record({{1, "Caf\xe9"}, {62, "1.0000"}}) + "\r\n" + Record({{1, "Open end"}});
    WriteCatalog("OLD.NCT", old);
    Object("New one", 3, 0, 10, 0, 1, "6");
    ASSERT_TRUE(AppendCurrentObject(t.app));
    std::string bytes = dir.Read("OLD.NCT");
    ASSERT_EQ(bytes.substr(0, old.size()), old);
    EXPECT_EQ(bytes.substr(old.size(), 2), "\r\n");
    EXPECT_EQ(bytes.substr(old.size() + 2, 7), "New one");
    EXPECT_EQ(bytes.size(), old.size() + 2 + 102);

    // A file ending in a line break gets none added; a missing file is created.
    Object("Third", 4, 0, 10, 0, 1, "6");
    ASSERT_TRUE(AppendCurrentObject(t.app));
    EXPECT_EQ(dir.Read("OLD.NCT").size(), old.size() + 2 + 2 * 102);
    s.files.catalogFileName = "FRESH.NCT";
    ASSERT_TRUE(AppendCurrentObject(t.app));
    EXPECT_EQ(dir.Read("FRESH.NCT").size(), 102u);
}

TEST_F(AppendRecord, EpochOfTheCatalogAndBackToTheDate) {
    SetClock(2026, 3, 1, 21, 0, 0);
    Object("Epoch test", 5, 35.3, -5, 23, 1, "4");
    s.object.decText = "-5";
    s.object.catalogEpoch = 1950;
    WriteCatalog("B1950.NCT", "");
    ProgramState at1950 = s;
    PrecessObjectBetween(at1950, 2026, 1950);
    ASSERT_TRUE(AppendCurrentObject(t.app));
    // The shown position is exactly what it was.
    EXPECT_EQ(s.object.position.raHours, 5);
    EXPECT_EQ(s.object.position.raMinutes, 35.3);
    EXPECT_EQ(s.object.position.decDegrees, -5);
    EXPECT_EQ(s.object.position.decMinutes, 23);
    EXPECT_EQ(s.object.decText, "-5");
    auto lines = Lines("B1950.NCT");
    ASSERT_EQ(lines.size(), 1u);
    // The record holds the position of 1950, with "1950" as its epoch.
    EXPECT_EQ(lines[0].substr(96, 4), "1950");
    EXPECT_EQ(lines[0].substr(61, 6),
              FormatDigits(at1950.object.position.raHours + at1950.object.position.raMinutes / 60, "0.0000"));
    EXPECT_EQ(lines[0].substr(69, 8),
              FormatDigits(at1950.object.position.decDegrees - at1950.object.position.decMinutes / 60, "00.0000"));
    EXPECT_NE(lines[0].substr(61, 6), "5.5883");
    // Loaded at the same date it is brought back to where it was (within the precession's own round trip).
    ASSERT_TRUE(LoadCatalogRecord(t.app, lines[0]));
    EXPECT_EQ(s.object.catalogEpoch, 1950);
    EXPECT_NEAR(s.object.position.raHours * 60 + s.object.position.raMinutes, 5 * 60 + 35.3, 0.05);
    EXPECT_NEAR(s.object.position.decDegrees * 60 - s.object.position.decMinutes, -5 * 60 - 23, 1.0);
}

TEST_F(AppendRecord, FailedOpenShowsTheMessageAndChangesNothing) {
    Object("Lost", 1, 2, 3, 4, 1, "5");
    s.files.catalogDir = (dir.path() / "no such folder").string();
    s.files.catalogFileName = "GONE.NCT";
    EXPECT_FALSE(AppendCurrentObject(t.app));
    EXPECT_EQ(Messages(), std::vector<std::string>{"UNABLE TO WRITE TO CATALOG GONE.NCT"});
    EXPECT_EQ(s.object.position.raMinutes, 2);
    EXPECT_EQ(s.object.source, ObjectSource::Found);
    EXPECT_FALSE(std::filesystem::exists(s.files.catalogDir));
}

// A write cut short (here by a file-size limit, as a full disk would) must not
// leave half a record: the catalog keeps exactly its complete lines.
TEST_F(AppendRecord, WriteCutShortLeavesTheCompleteLines) {
    const std::string old = Record({{1, "Kept"}}) + "\r\n" + Record({{1, "Kept too"}}) + "\r\n";
    WriteCatalog("FULLDISK.NCT", old);
    Object("Too much", 1, 2, 3, 4, 1, "5");

    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = old.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool written = AppendCurrentObject(t.app);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("FULLDISK.NCT"), old);
    EXPECT_EQ(Messages(), std::vector<std::string>{"UNABLE TO WRITE TO CATALOG FULLDISK.NCT"});
    EXPECT_EQ(s.object.position.raMinutes, 2);
}

TEST(TruncatedMagnitude, CutsTheDecimalDigits) {
    const std::pair<const char*, double> cases[] = {
        {"7.459", 7.45}, {"0.29", 0.29}, {"4.35", 4.35}, {"7.45999", 7.45}, {"-1.466", -1.46},
        {"12", 12},      {"", 0},        {"abc", 0},     {"1e-3", 0},       {"8,76", 8},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(TruncatedMagnitude(text), expected) << text;
}

TEST(FormatCatalogRecord, OutOfRangeValuesStayInTheirColumns) {
    ProgramState s;
    s.object.name1 = "Odd";
    s.object.position.raHours = 23;
    s.object.position.raMinutes = 59.999999;  // rounds to 24.0000, which is 0h
    s.object.magnitudeText = "123456789";
    std::string record = FormatCatalogRecord(s, 2000);
    ASSERT_EQ(record.size(), 100u);
    EXPECT_EQ(record.substr(60, 9), " 0.0000  ");
    EXPECT_EQ(record.substr(88, 8), "99.00   ");
    EXPECT_EQ(record.substr(96, 4), "2000");
    EXPECT_EQ(FormatCatalogRecord(s, 950).substr(96, 4), "0950");
}

}  // namespace
}  // namespace nocta
