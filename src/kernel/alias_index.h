// The alias index: the names people type for an object ("Whirlpool Galaxy",
// "Beta Cygni") mapped to the designations a catalog's records carry.
//
// File: text lines (LF or CR LF). The first line starts with "# alias index 1";
// then lines "alias<TAB>designation", comment lines starting with "#", blank
// lines, and last a line "# end" that shows the file is complete. Lines of one
// alias stand in order of preference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nocta {

// The text as aliases are compared: ASCII upper case; spaces, hyphens and
// apostrophes dropped; a leading word "the" ignored. "*" is kept.
std::string AliasKey(std::string_view typed);

class AliasIndex {
public:
    // Replaces the index with the one in `text`. False, leaving the index
    // empty, when the text is empty, lacks the header or the end line, or
    // holds a line that is not an alias, a tab and a designation; `error`
    // then says which.
    bool Parse(std::string_view text, std::string* error = nullptr);

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

    // The designations the typed text names, in order, each once; empty when
    // the index knows no such alias. Without a "*" the whole alias must
    // match; with one, an alias matches when it starts with the part before
    // the first "*" and the parts after each "*" follow in order (the alias
    // may go on after the last part), as catalog names match a pattern.
    // A pattern of stars alone names nothing.
    std::vector<std::string> Lookup(std::string_view typed) const;

private:
    struct Entry {
        std::string key;
        std::string designation;
    };
    std::vector<Entry> entries_;  // sorted by key; file order within a key
};

}  // namespace nocta
