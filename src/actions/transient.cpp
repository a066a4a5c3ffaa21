#include "actions/transient.h"

#include <algorithm>
#include <cmath>

#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/search.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock_state.h"
#include "state/main_window_model.h"
#include "state/search_state.h"
#include "views/main_window.h"

namespace nocta {

namespace {

int DaysInMonthOf(int month, bool leapYear) {
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && leapYear) return 29;
    return kDays[month];
}

void DisableSearchButtons(App& app) {
    app.mainWindow.simpleSearchButton.enabled = false;
    app.mainWindow.detailedSearchButton.enabled = false;
}

}  // namespace

std::string TransientKey(const ProgramState& s) {
    int year = static_cast<int>(std::trunc(NumericValue(s.clock.yearText)));
    int month = static_cast<int>(std::trunc(NumericValue(s.clock.monthText)));
    int day = static_cast<int>(std::trunc(NumericValue(s.clock.dayText)));
    if (month < 1 || month > 12) month = 1;
    day = std::clamp(day, 1, DaysInMonthOf(month, s.clock.isLeapYear));

    // Minutes of the local day, moved to UT and rounded to the nearest hour.
    double minutes = NumericValue(s.clock.hourText) * 60 + NumericValue(s.clock.minuteText) +
                     NumericValue(s.clock.secondText) / 60 + s.clock.gmtOffset * 60;
    // Offsets such as 5.5 hours must not lose a minute to binary fractions.
    minutes = std::round(minutes * 1e6) / 1e6;
    int hour = static_cast<int>(std::floor((minutes + 30) / 60));

    while (hour >= 24) {
        hour -= 24;
        if (++day > DaysInMonthOf(month, s.clock.isLeapYear)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    while (hour < 0) {
        hour += 24;
        if (--day < 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            day = DaysInMonthOf(month, s.clock.isLeapYear);
        }
    }
    return FormatDigits(month, "00") + FormatDigits(day, "00") + " " + FormatDigits(hour, "00") + " " +
           FormatDigits(year, "0000");
}

bool LoadTransientPosition(App& app) {
    auto& s = app.state;
    DisableSearchButtons(app);
    bool found = StartSearch(app, TransientKey(s), "");
    DisableSearchButtons(app);
    if (found) {
        CloseCatalogFile(app);
        s.search.catalogOpen = false;
        RefreshAzimuth(app);
    }
    app.mainWindow.generalNote.caption =
        "This Transient Catalog contains the positions of a single object (comet or asteroid) at various times. "
        "It cannot be searched.";
    return found;
}

void UpdateFromTransientCatalog(App& app) { LoadTransientPosition(app); }

}  // namespace nocta
