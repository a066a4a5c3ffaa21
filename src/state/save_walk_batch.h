// A Save Matches walk takes the records whose names match in batches: each
// batch is loaded on every core at once, then its matches are listed and
// written in the order they were read.
#pragma once

#include <cstddef>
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

// One part's share of a batch: its own state to load records into, and the
// matches-file entries (without their numbers) of those it accepted.
struct SaveWalkPart {
    ProgramState state;
    std::string entries;
    std::vector<std::size_t> entryEnds;  // for each record of the share, where its entry ends
};

struct SaveWalkBatch {
    static constexpr std::size_t kRecords = 16384;
    std::string records;          // queued records, normalised: 100 columns each, back to back
    std::vector<double> scores;   // the name score of each
    std::vector<RecordVerdict> verdicts;
    // Lines read after the last queued record that were not queued, and the score the last of them left.
    bool linesAfterLast = false;
    double scoreAfterLast = 0;
    std::unique_ptr<WorkerPool> workers;  // started by the first walk that needs them
    std::vector<SaveWalkPart> parts;

    std::size_t Size() const { return scores.size(); }
};

}  // namespace nocta
