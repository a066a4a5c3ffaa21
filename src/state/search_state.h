// The catalog search: the record read last, the filters, the stored matches and the search's flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nocta {

struct SearchState {
    std::string recordBuffer;
    bool transientCatalog = false;
    bool catalogHasLongNames = false;
    bool longNameSearch = false;
    bool longNameDisplay = false;
    float minAltitude = -90;         // degrees of apparent altitude a match needs; below 0: no limit
    double faintestMagnitude = 100;  // visual magnitude: fainter objects do not match
    std::string searchName;
    std::string secondName;
    bool altSecondName = false;
    double matchScore = 0;  // how well the names matched the search, no unit (0: not at all)
    std::vector<std::string> matchList = std::vector<std::string>(26);  // indexes 0 to search.matchListSize
    int16_t matchCount = 0;
    int16_t matchCursor = 0;
    int16_t matchListSize = 25;
    bool catalogOpen = false;
    bool endOfCatalog = false;
    bool bestOfMode = false;
    bool savingMatches = false;
    bool cancelSearch = false;
    std::string lastSearchName;  // defaults of the search prompts
    std::string lastSecondName;
    int32_t linesScanned = 0;   // records read since the catalog was opened for this search
    int savedMatchCount = 0;    // matches counted by the last Save Matches walk
    int32_t acceptedCount = 0;  // records the loader has accepted since start-up
};

}  // namespace nocta
