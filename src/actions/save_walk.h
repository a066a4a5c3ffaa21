// The Save Matches walk through the rest of a catalog: records whose names
// match are loaded on the other cores; their entries reach the match list and
// the matches file in the order they were read, and the current object ends
// as loading them one by one leaves it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kernel/name_match.h"
#include "state/program_state.h"
#include "state/save_walk_batch.h"

namespace nocta {

struct App;

// What a scan compares every record with, worked out once per search.
struct ScanPlan {
    std::string_view pattern;
    int lead;         // the character a name must begin with, or -1
    int required;     // a character every matching line holds (either case), or -1
    int fieldLength;  // 12, or 24 for a long-name search
    bool longNames;
    bool bestOf;
};

ScanPlan PlanScan(const SearchState& search, std::string_view pattern);

// The name score of a record: the first name field that matches, 0 when none does.
inline int NameScore(const ScanPlan& plan, std::string_view record) {
    constexpr int kNameFields[5] = {1, 13, 25, 37, 49};
    int score = 0;
    for (int field : kNameFields) {
        // Fields whose first character already differs are passed over without a full comparison.
        if (plan.lead < 0 || FirstCharacterMayMatch(record, field, plan.fieldLength, plan.lead, plan.bestOf))
            score = MatchNameIn(record, field, plan.pattern, plan.longNames, plan.bestOf);
        if (score != 0 || plan.longNames) break;
    }
    return score;
}

// Whether the running walk queues its records (a plain catalog search; the
// best-of walk and marker lines load one by one).
bool QueuesRecords(const App& app);
// A line whose name matched (score non-zero), to be loaded with its batch; a
// full batch starts loading while the walk reads the next.
void QueueRecord(App& app, std::string_view record, double score);
// A line read and not queued, which left `score` behind.
void NoteLineNotQueued(App& app, double score);
// Loads every record queued so far, lists and writes the accepted ones in
// order, and leaves the state as the one-by-one walk would have.
void CommitQueuedRecords(App& app);

// Where a walk by blocks stopped.
enum class WalkStop {
    EndOfCatalog,  // every line is taken and the end noted, as reading on would
    Marker,        // before a marker line, which the caller loads on its own
    EventsDue,     // at a hundred-line mark where window events are due: that line is counted, not read
};
// Whether a walk by blocks can take the rest of the catalog from here (one runs, or the catalog is open).
bool WalkByBlocksPossible(const App& app);
// Starts the walk by blocks at the catalog's next line when none runs, and
// takes lines until it stops; `progress` and `labelLine` are the scan's
// hundred-line count and the line of its last mark.
WalkStop WalkByBlocks(App& app, const ScanPlan& plan, int& progress, int& labelLine, std::string_view& marker);
// After window events ran at a mark: the walk goes on unless what its records
// are loaded with changed or the catalog was closed; then it stops, and the
// catalog reads on from the mark's line.
void WalkAfterEvents(App& app);
bool WalkByBlocksRunning(const App& app);
// Ends a running walk by blocks; the catalog reads on from the next line not taken.
void StopWalkByBlocks(App& app);

// The part of a walk each record costs: the record loaded with the walk's
// loader, and when accepted its entry built in `entries` from `end` on (end moves on).
RecordVerdict LoadWalkRecord(const RecordLoader& loader, std::string_view record, std::string& entries,
                             std::size_t& end);

}  // namespace nocta
