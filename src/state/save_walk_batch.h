// A Save Matches walk takes the records whose names match in batches: while
// one batch is loaded on the other cores, the walk reads the next; then the
// loaded batch's matches are listed and written in the order they were read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/precise_place.h"
#include "kernel/spherical.h"
#include "state/alias_session.h"
#include "state/catalog_block.h"
#include "state/program_state.h"
#include "state/worker_pool.h"

namespace nocta {

// What loading a record gave.
enum class RecordVerdict : unsigned char {
    NotLoaded,    // the second-name test failed: nothing of it was loaded
    FilteredOut,  // loaded, then below the altitude or fainter than the magnitude asked for
    Accepted,
};

// What every record of a walk is loaded with, taken from the state once a walk.
struct RecordLoader {
    std::string secondName;  // upper case; empty when no second-name test applies
    bool bestOf = false;
    double epochOfDate = 2000;
    double siderealTime = 0;  // hours
    SideTrig coLatitude;      // of pi/2 - latitude
    double minAltitude = -90;
    double faintestMagnitude = 100;
    bool precise = false;
    PreciseFrame frame;  // precise mode's, shared by every record
};

// Records queued for loading together.
struct QueuedRecords {
    std::string records;         // normalised: 100 columns each, back to back
    std::vector<double> scores;  // the name score of each
    std::vector<RecordVerdict> verdicts;
    // Lines read after the last queued record that were not queued, and the score the last of them left.
    bool linesAfterLast = false;
    double scoreAfterLast = 0;  // name score, as matchScore

    std::size_t Size() const { return scores.size(); }
    void Clear() {
        records.clear();
        scores.clear();
        linesAfterLast = false;
    }
};

// One part's share of a batch: the matches-file entries (without their
// numbers) of the records it accepted.
struct SaveWalkPart {
    std::string entries;
    std::vector<std::size_t> entryEnds;  // for each record of the share, where its entry ends
};

// A block of the catalog as one part of a block walk left it: its lines, and
// for each line whose names matched, what loading it gave.
struct WalkSlot {
    struct Found {
        std::uint32_t line;  // among the block's lines
        bool queued;         // false: an alias record offered already, passed over with its score
        RecordVerdict verdict;
        double score;          // name score, as matchScore
        std::size_t entryEnd;  // where its entry (accepted only) ends in `entries`, then in `lines`
    };
    CatalogBlock block;
    std::vector<Found> found;
    std::string entries;  // the accepted records' entries without their numbers
    std::string lines;    // the same numbered, as the matches file holds them
    bool marker = false;  // the block's last line is a marker line, which loads on its own
    std::size_t accepted = 0;
    long long firstEntry = 0;  // the entries written before the block's first
    std::uint64_t index = 0;
    bool counted = false;  // its matches are loaded and counted, its entries not yet numbered
    bool ready = false;    // numbered too: for the walk's own thread
};

// A Save Matches walk through the rest of a catalog by blocks: the parts each
// take the next block by its offset, split its lines, compare their names and
// load the matches; the walk's own thread takes the blocks in order, counts
// the lines, lists and writes the accepted records and lets window events run.
struct BlockWalk {
    bool running = false;
    int fd = -1;  // the walk's own descriptor of the catalog
    std::uint64_t start = 0;
    bool lineFeedFirst = false;
    std::size_t blockSize = std::size_t{256} * 1024;
    std::uint64_t readerGeneration = 0;
    // What the names are compared with.
    std::string pattern;
    int lead = -1, fieldLength = 12;
    bool longNames = false, bestOf = false;
    decltype(AliasSearch::given) aliasGiven;  // the alias records offered before the walk
    // What the records are loaded with, to see whether window events changed it.
    ProgramState inputs;

    // Shared with the parts, under `mutex`.
    std::mutex mutex;
    std::condition_variable blockReady, roomFree;
    std::vector<WalkSlot> blocks;
    std::uint64_t claimed = 0, consumed = 0;
    bool stop = false, lastClaimed = false;
    // The entries are numbered block after block: the block whose turn it is, and the entries before it.
    std::uint64_t numberingBlock = 0;
    long long entriesBefore = 0;

    // The walk's own thread: how far into the block `consumed` it has got.
    std::size_t stepped = 0;    // lines counted
    std::size_t committed = 0;  // lines listed and written
    std::size_t foundDone = 0;  // of the block's matches
    std::string lastLine;       // the last line read, kept when its block goes
    std::function<void(unsigned)> task;
};

struct SaveWalkBatch {
    SaveWalkBatch() = default;
    SaveWalkBatch(const SaveWalkBatch&) = delete;
    SaveWalkBatch& operator=(const SaveWalkBatch&) = delete;
    // A walk still running (the program ends while window events run) lets its parts go first.
    ~SaveWalkBatch();

    std::size_t recordsPerBatch = 16384;
    QueuedRecords filling;  // the batch being read
    QueuedRecords loading;  // the batch the parts are loading, when `loadingStarted`
    bool loadingStarted = false;
    unsigned loadingParts = 0;  // the parts the batch loading is shared between
    std::vector<SaveWalkPart> parts;
    RecordLoader loader;                      // read by every part while they run
    std::function<void(unsigned)> loadShare;  // the parts' task, which lives while they run it
    BlockWalk walk;
    // Started by the first walk that needs them; declared last, so they stop before what they use goes.
    std::unique_ptr<WorkerPool> workers;
};

}  // namespace nocta
