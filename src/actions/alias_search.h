// Searching by the names people type: a search first looks the typed text up
// in the alias index beside the catalog ("FULL.ALIASES.TXT" for "FULL.NCT")
// and offers the records of the designations it names, in the index's order;
// then the ordinary scan of the catalog follows, passing over those records.
// When the index knows nothing, the search is the ordinary one alone.
#pragma once

#include <string>
#include <string_view>

#include "state/alias_session.h"

namespace nocta {

struct App;

// "FULL.NCT" -> "FULL.ALIASES.TXT" in the same folder.
std::string AliasIndexPath(const std::string& catalogPath);

// Looks the typed name up for a new search (not in Best of the Sky). An index
// that cannot be read is reported once, in the log during a script, else in
// a message box; the search then goes on without it.
void BeginAliasSearch(App& app, const std::string& typed);
// A search starting from the top of the catalog: the designations' records
// are found again and offered first.
void RestartAliasSearch(App& app);
// Offers the next of those records through the record loader, as a scan
// would; true when one was accepted (a match).
bool NextAliasMatch(App& app);
// True when the ordinary scan must pass over this line: it was offered already.
bool AliasRecordGiven(const AliasSearch& alias, std::string_view record);

}  // namespace nocta
