// Name matching of catalog records: a name field of a record against a search pattern.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace nocta {

// 0 when the name field of `record` starting at 1-based column fieldStart does
// not match `pattern` (already upper case), otherwise a positive count.
// Prefix match; spaces ignored; "*" any run; a trailing space ends the name;
// the markers & and ^ take part only in Best of the Sky.
int MatchNameIn(std::string_view record, int fieldStart, std::string_view pattern, bool longNameSearch,
                bool bestOfMode);

// Quick tests a scan makes before the full match, inline for its inner loop.
inline int UpperChar(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// The first pattern character the name must begin with, when it is an
// ordinary one (not a star, not a lone trailing space); else -1.
inline int PatternLead(std::string_view pattern) {
    std::size_t i = 0;
    while (i + 1 < pattern.size() && pattern[i] == ' ') ++i;
    if (i >= pattern.size() || pattern[i] == ' ' || pattern[i] == '*') return -1;
    return static_cast<unsigned char>(pattern[i]);
}

// A character every name matching `pattern` holds, upper or lower case: the
// first one that is neither a space nor a star; -1 when there is none. A line
// without it matches in no field.
inline int PatternRequiredCharacter(std::string_view pattern) {
    for (char c : pattern)
        if (c != ' ' && c != '*') return static_cast<unsigned char>(c);
    return -1;
}

// The same in lower case, for letters; else the character itself.
inline int LowerOfUpper(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// False when the field's first name character (spaces and, outside Best of
// the Sky, markers skipped) is missing or differs from `lead`: no match then.
inline bool FirstCharacterMayMatch(std::string_view record, int fieldStart, int fieldLength, int lead,
                                   bool bestOfMode) {
    std::size_t i = static_cast<std::size_t>(fieldStart) - 1;
    if (i >= record.size()) return false;
    auto c = static_cast<unsigned char>(record[i]);
    auto skipped = [bestOfMode](unsigned char ch) { return ch == ' ' || (!bestOfMode && (ch == '&' || ch == '^')); };
    if (!skipped(c)) return UpperChar(c) == lead;
    // Empty fields are common: one comparison settles them.
    static constexpr char kBlankField[] = "            ";
    if (fieldLength == 12 && i + 12 <= record.size() && std::memcmp(record.data() + i, kBlankField, 12) == 0)
        return false;
    const std::size_t last = std::min(record.size(), i + static_cast<std::size_t>(fieldLength));
    while (i < last && skipped(static_cast<unsigned char>(record[i]))) ++i;
    return i < last && UpperChar(static_cast<unsigned char>(record[i])) == lead;
}

}  // namespace nocta
