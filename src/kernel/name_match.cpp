#include "kernel/name_match.h"

#include <algorithm>
#include <cstring>

namespace nocta {

namespace {

// 1-based character of a text; -1 past either end.
inline int CharAt(std::string_view text, int position) {
    if (position < 1 || position > static_cast<int>(text.size())) return -1;
    return static_cast<unsigned char>(text[static_cast<std::size_t>(position) - 1]);
}

// After a "*": the rest of the pattern must follow, adjacent and in order
// (record spaces skipped), somewhere from wildcardRecPos on in the raw field.
int MatchAfterWildcard(std::string_view record, int fieldStart, std::string_view pattern, int fieldLength,
                       int patternPos, int& wildcardPos, int& wildcardRecPos) {
    const int n = static_cast<int>(pattern.size());
    const int fieldWidth = fieldLength;
    int count = 0;
    for (;;) {
        ++wildcardPos;
        if (wildcardPos > n) return 1;
        if (wildcardRecPos > fieldWidth - (n - wildcardPos)) return 0;
        const int p = CharAt(pattern, wildcardPos);
        if (p == '*') continue;
        bool backtrack = false;
        for (;;) {
            int ch = CharAt(record, fieldStart + wildcardRecPos);
            if (ch >= 0) ch = UpperChar(static_cast<unsigned char>(ch));
            ++wildcardRecPos;
            if (wildcardRecPos > fieldWidth - (n - wildcardPos)) return 0;
            if (ch == ' ' && wildcardPos < n) continue;
            if (ch == p) break;
            if (count > 0) {
                backtrack = true;
                break;
            }
        }
        if (backtrack) {
            wildcardPos = patternPos;
            wildcardRecPos -= count;
            count = 0;
            continue;
        }
        ++count;
    }
}

}  // namespace

int MatchNameIn(std::string_view record, int fieldStart, std::string_view pattern, bool longNameSearch,
                bool bestOfMode) {
    const int fieldWidth = longNameSearch ? 24 : 12;
    const int n = static_cast<int>(pattern.size());
    if (fieldStart < 1) return 0;
    const std::size_t first = static_cast<std::size_t>(fieldStart) - 1;
    const std::size_t last = std::min(record.size(), first + static_cast<std::size_t>(fieldWidth));

    // Most names fail on their first character: settle those without building the compact name.
    const int lead = PatternLead(pattern);
    if (lead >= 0 && !FirstCharacterMayMatch(record, fieldStart, fieldWidth, lead, bestOfMode)) return 0;

    // The compact name: spaces (and, outside Best of the Sky, the markers) dropped, padded to fieldWidth.
    char compact[24];
    int used = 0;
    for (std::size_t i = first; i < last; ++i) {
        char c = record[i];
        if (c == ' ') continue;
        if (!bestOfMode && (c == '&' || c == '^')) continue;
        compact[used++] = c;
    }
    if (used == 0) return 0;
    std::fill(compact + used, compact + fieldWidth, ' ');

    int patternPos = 1, r = 0, count = 0;
    for (;;) {
        int p = CharAt(pattern, patternPos);
        if (p == ' ' && patternPos < n) {
            ++patternPos;
            continue;
        }
        if (p != ' ') {
            // Only the padding is a space: reaching it means the name ended before the pattern.
            while (r < fieldWidth && compact[r] == ' ') ++r;
            if (r >= fieldWidth) return 0;
        }
        const int c = UpperChar(static_cast<unsigned char>(compact[r]));
        if (p == '*') {
            int wildcardPos = CharAt(pattern, patternPos + 1) == '*' ? patternPos + 1 : patternPos;
            int wildcardRecPos = r;
            int found =
                MatchAfterWildcard(record, fieldStart, pattern, fieldWidth, patternPos, wildcardPos, wildcardRecPos);
            if (found != 0) return found;
            // The star then stands for one name character equal to the one after it.
            count = 0;
            p = CharAt(pattern, patternPos + 1);
        }
        if (c != p) return 0;
        ++count;
        ++patternPos;
        ++r;
        if (patternPos > n) return count;
        if (r >= fieldWidth) return count;
    }
}

}  // namespace nocta
