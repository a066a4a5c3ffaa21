#include "kernel/zone_offset.h"

#include <cmath>

namespace nocta {

double ZoneOffsetFromBias(double biasMinutes, double seasonBiasMinutes) {
    double bias = biasMinutes + seasonBiasMinutes;
    return static_cast<float>(bias / 60);
}

std::string ZoneLetters(double standardOffsetHours, bool daylight) {
    struct Row {
        int key;
        const char* daylight;
        const char* standard;
    };
    static constexpr Row kRows[] = {
        {-10, "AED", "AES"}, {-9, "ACD", "ACS"}, {-8, "AWD", "AWS"}, {-3, "MSD", "MSK"}, {-2, "EES", "EET"},
        {-1, "CES", "CET"},  {0, "BST", "GMT"},  {4, "ADT", "AST"},  {5, "EDT", "EST"},  {6, "CDT", "CST"},
        {7, "MDT", "MST"},   {8, "PDT", "PST"},  {9, "AKD", "AKS"},  {10, "HDT", "HST"},
    };
    // Only whole-hour zones are in the table: a half-hour zone (5.5, -9.5)
    // would otherwise take the name of its whole-hour neighbour.
    double key = std::floor(standardOffsetHours);
    if (key != standardOffsetHours) return "UNK";
    for (const Row& row : kRows)
        if (key == row.key) return daylight ? row.daylight : row.standard;
    return "UNK";
}

}  // namespace nocta
