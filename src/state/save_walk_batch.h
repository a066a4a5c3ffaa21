// A Save Matches walk takes the records whose names match in batches: while
// one batch is loaded on the other cores, the walk reads the next; then the
// loaded batch's matches are listed and written in the order they were read.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "state/worker_pool.h"

namespace nocta {

// What loading a record gave.
enum class RecordVerdict : unsigned char {
    NotLoaded,    // the second-name test failed: nothing of it was loaded
    FilteredOut,  // loaded, then below the altitude or fainter than the magnitude asked for
    Accepted,
};

// Records queued for loading together.
struct QueuedRecords {
    std::string records;         // normalised: 100 columns each, back to back
    std::vector<double> scores;  // the name score of each
    std::vector<RecordVerdict> verdicts;
    // Lines read after the last queued record that were not queued, and the score the last of them left.
    bool linesAfterLast = false;
    double scoreAfterLast = 0;

    std::size_t Size() const { return scores.size(); }
    void Clear() {
        records.clear();
        scores.clear();
        linesAfterLast = false;
    }
};

// One part's share of a batch: its own state to load records into, and the
// matches-file entries (without their numbers) of those it accepted.
struct SaveWalkPart {
    ProgramState state;
    std::string entries;
    std::vector<std::size_t> entryEnds;  // for each record of the share, where its entry ends
};

struct SaveWalkBatch {
    std::size_t recordsPerBatch = 16384;
    QueuedRecords filling;  // the batch being read
    QueuedRecords loading;  // the batch the parts are loading, when `loadingStarted`
    bool loadingStarted = false;
    unsigned loadingParts = 0;  // the parts the batch loading is shared between
    std::vector<SaveWalkPart> parts;
    std::function<void(unsigned)> loadShare;  // the parts' task, which lives while they run it
    // Started by the first walk that needs them; declared last, so they stop before what they use goes.
    std::unique_ptr<WorkerPool> workers;
};

}  // namespace nocta
