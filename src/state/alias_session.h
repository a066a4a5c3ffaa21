// What a search keeps of the alias index between its steps.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kernel/alias_index.h"

namespace nocta {

// Looks records up by view, without a copy per scanned line.
struct RecordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Where each name of a catalog stands: for every compacted name (upper case,
// without spaces and markers) the offset of the first line that has it as its
// first name and of the first that has it in another field. Made once per
// version of the catalog file, so that the designations of a wildcard alias
// ("M*" names hundreds) cost a look-up each instead of a pass over the file.
struct CatalogNameTable {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Entry {
        std::uint32_t at = 0, length = 0;  // the name in `names`
        std::uint32_t first = kNone, other = kNone;
    };
    std::string path;
    off_t size = -1;
    long long time = -1;
    bool usable = false;         // false for a file too large or with bare CR line ends: those are scanned
    std::string names;           // the compacted names, end to end
    std::vector<Entry> entries;  // sorted by name
};

// What the alias part of a search keeps.
struct AliasSearch {
    // The index of the catalog searched last, reloaded when its file changes.
    std::string indexPath;
    bool indexTried = false;
    off_t indexSize = -1;
    long long indexTime = -1;
    AliasIndex index;
    std::vector<std::string> reported;  // indexes already said to be unreadable
    CatalogNameTable names;             // of the catalog searched last

    // The running search.
    std::string catalogPath;                // the catalog the designations belong to
    std::vector<std::string> designations;  // from the index, in order
    std::vector<std::string> records;       // their records, found when the search (re)starts
    std::size_t nextRecord = 0;
    std::unordered_set<std::string, RecordHash, std::equal_to<>>
        given;  // records offered, which the ordinary scan passes over
};

}  // namespace nocta
