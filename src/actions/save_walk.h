// The Save Matches walk through the rest of a catalog: records whose names
// match are queued, then loaded a batch at a time on the other cores; their
// entries reach the match list and the matches file in the order they were
// read, and the current object ends as loading them one by one leaves it.
#pragma once

#include <string_view>

namespace nocta {

struct App;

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

}  // namespace nocta
