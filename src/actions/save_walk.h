// The Save Matches walk through the rest of a catalog: records whose names
// match are queued, then loaded a batch at a time on every core; their
// entries reach the match list and the matches file in the order they were
// read, and the current object ends as loading them one by one leaves it.
#pragma once

#include <string_view>

namespace nocta {

struct App;

// Whether the running walk queues its records (a plain catalog search; the
// best-of walk and marker lines load one by one).
bool QueuesRecords(const App& app);
// A line whose name matched (score non-zero), to be loaded with the batch.
// True when the batch is full and must be committed.
bool QueueRecord(App& app, std::string_view record, double score);
// A line read and not queued, which left `score` behind.
void NoteLineNotQueued(App& app, double score);
// Loads the queued records, lists and writes the accepted ones in order,
// and leaves the state as the one-by-one walk would have.
void CommitQueuedRecords(App& app);

}  // namespace nocta
