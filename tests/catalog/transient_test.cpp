#include <gtest/gtest.h>

#include "actions/catalog_record.h"
#include "actions/transient.h"
#include "kernel/text_numbers.h"
#include "record_fixture.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/search_state.h"

namespace nocta {
namespace {

using testing::Record;

TEST(TransientKey, RoundsToTheUtHourWithCarries) {
    struct Case {
        int year, month, day, hour, minute, second;
        double offset;
        bool leap;
        const char* key;
    };
    const Case cases[] = {
        {2026, 12, 31, 22, 40, 0, 3, false, "0101 02 2027"},  // into the next year
        {2026, 6, 10, 10, 29, 0, 5, false, "0610 15 2026"},
        {2026, 6, 10, 10, 29, 59, 5, false, "0610 15 2026"},  // 29 min 59 s is still below the half hour
        {2026, 6, 10, 10, 30, 0, 5, false, "0610 16 2026"},
        {2026, 6, 10, 10, 0, 0, -5.5, false, "0610 05 2026"},  // east of Greenwich: UT 04:30
        {2028, 2, 28, 23, 40, 0, 1, true, "0229 01 2028"},
        {2027, 2, 28, 23, 40, 0, 1, false, "0301 01 2027"},
        {2026, 4, 30, 20, 0, 0, 4, false, "0501 00 2026"},
        {2027, 1, 1, 0, 10, 0, -1, false, "1231 23 2026"},  // back into the last year
        {2028, 3, 1, 2, 0, 0, -3, true, "0229 23 2028"},
        {2026, 7, 4, 23, 31, 0, 0, false, "0705 00 2026"},
        {2026, 7, 4, 0, 20, 0, -0.5, false, "0704 00 2026"},  // UT 23:50 the day before rounds up
    };
    for (const auto& c : cases) {
        ProgramState s;
        s.clock.yearText = FormatDigits(c.year, "0000");
        s.clock.monthText = FormatDigits(c.month, "00");
        s.clock.dayText = FormatDigits(c.day, "00");
        s.clock.hourText = FormatDigits(c.hour, "00");
        s.clock.minuteText = FormatDigits(c.minute, "00");
        s.clock.secondText = FormatDigits(c.second, "00");
        s.clock.gmtOffset = c.offset;
        s.clock.isLeapYear = c.leap;
        EXPECT_EQ(TransientKey(s), c.key)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << " offset " << c.offset;
    }
}

class TransientCatalog : public testing::CatalogTest {
protected:
    // Comet positions for 2004 March 15, 03h to 05h UT.
    void WriteComet(const std::string& name = "COMET.NCT") {
        std::string bytes;
        for (const char* stamp : {"0315 03 2004", "0315 04 2004", "0315 05 2004"}) {
            bytes += Record({{1, stamp},
                             {13, "C/2001 Q4"},
                             {62, "1.2345"},
                             {70, "10.5000"},
                             {88, "T"},
                             {90, "7.10"},
                             {97, "2000"}}) +
                     "\r\n";
        }
        WriteCatalog(name, bytes);
    }
};

TEST_F(TransientCatalog, OpeningLoadsThePositionOfTheHour) {
    WriteComet();
    SetClock(2004, 3, 14, 23, 45, 0);  // 04:45 UT rounds to 05h
    s.search.transientCatalog = false;
    EXPECT_TRUE(OpenCatalog(t.app, "COMET.NCT", dir.str()));
    EXPECT_TRUE(s.search.transientCatalog);
    EXPECT_EQ(s.object.name1, "0315 05 2004");
    EXPECT_EQ(s.object.name2, "C/2001 Q4   ");
    EXPECT_TRUE(s.object.isTransient);
    EXPECT_NE(s.object.source, ObjectSource::None);
    EXPECT_FALSE(s.search.catalogOpen);
    const auto& f = t.app.mainWindow;
    EXPECT_EQ(f.simpleSearchButton.caption, "Transient Object");
    EXPECT_FALSE(f.simpleSearchButton.enabled);
    EXPECT_FALSE(f.detailedSearchButton.enabled);
    EXPECT_EQ(f.generalNote.caption,
              "This Transient Catalog contains the positions of a single object (comet or asteroid) at various times. "
              "It cannot be searched.");
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());

    // An hour later the lookup finds the next record, from the top of the file.
    SetClock(2004, 3, 14, 22, 35, 0);  // 03:35 UT -> 04h
    EXPECT_TRUE(LoadTransientPosition(t.app));
    EXPECT_EQ(s.object.name1, "0315 04 2004");
}

TEST_F(TransientCatalog, NoPositionForTheHour) {
    WriteComet();
    SetClock(2004, 3, 15, 12, 0, 0);
    ASSERT_TRUE(OpenCatalog(t.app, "COMET.NCT", dir.str()));  // the header is there
    const std::string notFound =
        "The Transient Catalog COMET.NCT contains no positions for the time set in NOCTA. Either change the time, or "
        "change catalogs.";
    ASSERT_EQ(Messages(), std::vector<std::string>{notFound});
    EXPECT_EQ(s.object.source, ObjectSource::None);
    EXPECT_TRUE(s.search.transientCatalog);

    // Years after the catalog's first record: in real time the catalog is called obsolete...
    t.dialogs.messagesShown.clear();
    SetClock(2027, 3, 15, 12, 0, 0);
    EXPECT_FALSE(LoadTransientPosition(t.app));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{notFound + "\n\rThis catalog appears to be obsolete, and should be deleted."});
    // ...but not for a time typed in.
    t.dialogs.messagesShown.clear();
    s.clock.realTime = false;
    EXPECT_FALSE(LoadTransientPosition(t.app));
    EXPECT_EQ(Messages(), std::vector<std::string>{notFound});
}

}  // namespace
}  // namespace nocta
