// What a search keeps of the alias index between its steps.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <string>
#include <vector>

#include "kernel/alias_index.h"

namespace nocta {

// What the alias part of a search keeps.
struct AliasSearch {
    // The index of the catalog searched last, reloaded when its file changes.
    std::string indexPath;
    bool indexTried = false;
    off_t indexSize = -1;
    long long indexTime = -1;
    AliasIndex index;
    std::vector<std::string> reported;  // indexes already said to be unreadable

    // The running search.
    std::string catalogPath;                // the catalog the designations belong to
    std::vector<std::string> designations;  // from the index, in order
    std::vector<std::string> records;       // their records, found when the search (re)starts
    std::size_t nextRecord = 0;
    std::vector<std::string> given;  // records offered, which the ordinary scan passes over
};

}  // namespace nocta
