// Name matching and the sequential catalog search.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/name_match.h"
#include "state/controls.h"

namespace nocta {

struct App;
struct MainWindowModel;
struct ProgramState;
struct SearchSession;

// Reads the next catalog line; true when it was accepted as a match. search.recordBuffer
// receives the line when a name field matches it and when the catalog ends.
bool ScanNextRecord(App& app, std::string_view pattern);
// "CANNOT OPEN TEMPORARY OUTPUT FILE " (not in a script) once after the matches file failed.
void ReportMatchesWriteFailure(App& app);
// Appends a record to search.matchList (grows by 25 slots).
void AddMatch(App& app, std::string_view record);
// Ends any search: match list emptied, match buttons hidden, catalog and matches files closed.
void ResetSearch(ProgramState& s, MainWindowModel& f, SearchSession& session);
// Reads until a record is accepted (true) or the catalog ends (false, after the end-of-search handling).
bool SearchCatalog(App& app);
// Begins a new search; an empty name asks the user.
bool StartSearch(App& app, const std::string& name, const std::string& secondName);
// The next stored match, or the scan resumed.
bool NextMatch(App& app);

// The catalog and matches files as the other catalog operations close them.
void CloseCatalogFile(App& app);
void CloseMatchesFile(App& app);

}  // namespace nocta

namespace nocta {
void OnSimpleSearch(App& app);
void OnDetailedSearch(App& app);
void OnNextMatch(App& app);
void OnPreviousMatch(App& app);
void OnCancelSearch(App& app);
}  // namespace nocta
