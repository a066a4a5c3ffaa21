// What a catalog holds, for the catalog window: its number of records and
// how many of them each catalog designation leads.
//
// Input: the file's bytes (lines ending in LF or CR LF; "!" lines are control
// lines, blank lines nothing). Output: counts. A record belongs to the
// catalog its first name starts with ("NGC 7000", "Sh2-155", "B 33"); records
// led by any other name (stars by their proper or Bayer names, one's own
// entries) count under "other".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nocta {

struct CatalogContents {
    long records = 0;
    // (designation prefix, records), in the order the file first gives them; "other" last.
    std::vector<std::pair<std::string, long>> families;
};

CatalogContents CountCatalogContents(std::string_view text);

// "29 415 records: 110 M, 7 812 NGC, ... 9 110 other" (thousands with a space).
std::string DescribeCatalogContents(const CatalogContents& contents);

// "29 415", the way the window writes counts.
std::string GroupedCount(long count);

}  // namespace nocta
