#include "actions/save_walk.h"

#include <algorithm>
#include <limits>

#include "actions/catalog_record.h"
#include "actions/matches_file.h"
#include "actions/search.h"
#include "state/app.h"

namespace nocta {

namespace {

// Beyond eight parts the walk waits on reading the catalog, not on loading.
constexpr unsigned kMostParts = 8;

std::string_view QueuedRecord(const QueuedRecords& queued, std::size_t i) {
    return std::string_view(queued.records).substr(i * kRecordWidth, kRecordWidth);
}

// Where part `part` of `parts` begins among `records` records (the next part's beginning ends it).
std::size_t ShareStart(std::size_t records, unsigned part, unsigned parts) { return records * part / parts; }

// Beneath this many records a batch is loaded on the walk's own thread: waking
// the others would cost more (a batch ends small when window events are due).
constexpr std::size_t kWorthSharing = 512;

void LoadShare(SaveWalkBatch& batch, unsigned part) {
    const QueuedRecords& queued = batch.loading;
    const unsigned parts = batch.loadingParts;
    const std::size_t first = ShareStart(queued.Size(), part, parts), last = ShareStart(queued.Size(), part + 1, parts);
    auto& share = batch.parts[part];
    share.entryEnds.resize(last - first);
    std::size_t end = 0;
    for (std::size_t i = first; i < last; ++i) {
        share.state.search.recordBuffer.assign(QueuedRecord(queued, i));
        const RecordVerdict verdict = LoadOrdinaryRecord(share.state);
        batch.loading.verdicts[i] = verdict;
        if (verdict == RecordVerdict::Accepted) end = AppendCatalogEntryBody(share.state, share.entries, end);
        share.entryEnds[i - first] = end;
    }
}

// The parts' states take what the loader reads: the clock's times as they stand, the place, the search's filters.
void PrepareParts(App& app) {
    auto& s = app.state;
    auto& batch = app.search.saveWalk;
    if (!batch.workers) {
        batch.parts.resize(UsefulParts(kMostParts));
        batch.loadShare = [&batch](unsigned part) { LoadShare(batch, part); };
        batch.workers = std::make_unique<WorkerPool>(static_cast<unsigned>(batch.parts.size()));
    }
    BringSearchTimesUpToDate(app);
    // One precession-nutation and one Earth for the whole walk, shared by every part.
    if (s.precise.on) CurrentPreciseFrame(s);
    for (auto& part : batch.parts) {
        auto& t = part.state;
        t.precise = s.precise;
        t.observer = s.observer;
        t.clock = s.clock;
        t.object = s.object;
        t.search.secondName = s.search.secondName;
        t.search.longNameSearch = s.search.longNameSearch;
        t.search.altSecondName = s.search.altSecondName;
        t.search.bestOfMode = s.search.bestOfMode;
        t.search.minAltitude = s.search.minAltitude;
        t.search.faintestMagnitude = s.search.faintestMagnitude;
    }
}

// The filled batch becomes the one loading, shared between `parts` parts.
void TakeFilledBatch(SaveWalkBatch& batch, unsigned parts) {
    std::swap(batch.filling, batch.loading);
    batch.filling.Clear();
    batch.loading.verdicts.assign(batch.loading.Size(), RecordVerdict::NotLoaded);
    batch.loadingParts = parts;
    batch.loadingStarted = true;
}

// The filled batch starts loading on the parts' threads.
void StartLoading(App& app) {
    auto& batch = app.search.saveWalk;
    PrepareParts(app);
    TakeFilledBatch(batch, batch.workers->Parts());
    batch.workers->Start(batch.loadShare);
}

// The filled batch loaded on this thread, as the first and only part.
void LoadHere(App& app) {
    auto& batch = app.search.saveWalk;
    PrepareParts(app);
    TakeFilledBatch(batch, 1);
    LoadShare(batch, 0);
}

// One queued record loaded again through the program's own path, for what it leaves behind.
void LoadAgain(App& app, const QueuedRecords& queued, std::size_t i) {
    auto& s = app.state;
    s.object.decText.assign(3, ' ');
    s.search.matchScore = queued.scores[i];
    s.search.recordBuffer.assign(QueuedRecord(queued, i));
    LoadCatalogRecord(app, s.search.recordBuffer);
}

// Waits for the batch loading, then lists and writes its accepted records in the
// order they were read, and leaves the current object, the counters and the score
// as loading them one by one does: the last accepted record loaded again, then a
// later one that was loaded and filtered out, then the last.
void FinishLoading(App& app) {
    auto& s = app.state;
    auto& batch = app.search.saveWalk;
    if (!batch.loadingStarted) return;
    batch.workers->Wait();
    batch.loadingStarted = false;
    const QueuedRecords& queued = batch.loading;
    const std::size_t records = queued.Size();
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t accepted = 0, lastAccepted = kNone, lastLoaded = kNone;
    const unsigned parts = batch.loadingParts;
    for (unsigned part = 0; part < parts; ++part) {
        const auto& share = batch.parts[part];
        const std::size_t first = ShareStart(records, part, parts), last = ShareStart(records, part + 1, parts);
        std::size_t start = 0;
        for (std::size_t i = first; i < last; ++i) {
            const std::size_t end = share.entryEnds[i - first];
            if (queued.verdicts[i] != RecordVerdict::NotLoaded) lastLoaded = i;
            if (queued.verdicts[i] == RecordVerdict::Accepted) {
                ++accepted, lastAccepted = i;
                AddMatch(app, QueuedRecord(queued, i));
                const long long k = ++app.search.entriesWritten;
                WriteCatalogEntry(app, static_cast<int>(std::min<long long>(k, std::numeric_limits<int>::max())),
                                  std::string_view(share.entries).substr(start, end - start));
            }
            start = end;
        }
    }
    if (accepted > 1) s.search.acceptedCount += static_cast<int32_t>(accepted - 1);
    if (lastAccepted != kNone) LoadAgain(app, queued, lastAccepted);
    if (lastLoaded != kNone && lastLoaded != lastAccepted) LoadAgain(app, queued, lastLoaded);
    if (records != 0 && lastLoaded != records - 1) LoadAgain(app, queued, records - 1);
    if (accepted != 0) {
        s.object.source = ObjectSource::Found;
        s.object.riseSetValid = false;
    }
    ReportMatchesWriteFailure(app);
}

}  // namespace

bool QueuesRecords(const App& app) {
    const auto& s = app.state.search;
    return s.savingMatches && !s.bestOfMode && !s.transientCatalog;
}

void QueueRecord(App& app, std::string_view record, double score) {
    auto& batch = app.search.saveWalk;
    auto& queued = batch.filling;
    const std::size_t at = queued.records.size();
    queued.records.append(record.substr(0, kRecordWidth));
    queued.records.resize(at + kRecordWidth, ' ');
    queued.scores.push_back(score);
    queued.linesAfterLast = false;
    if (queued.Size() < batch.recordsPerBatch) return;
    // Full: the batch before it is finished, and this one starts loading while the walk reads on.
    FinishLoading(app);
    StartLoading(app);
}

void NoteLineNotQueued(App& app, double score) {
    auto& queued = app.search.saveWalk.filling;
    queued.linesAfterLast = true;
    queued.scoreAfterLast = score;
}

void CommitQueuedRecords(App& app) {
    auto& s = app.state;
    auto& batch = app.search.saveWalk;
    FinishLoading(app);
    const bool linesAfterLast = batch.filling.linesAfterLast;
    const double scoreAfterLast = batch.filling.scoreAfterLast;
    if (batch.filling.Size() >= kWorthSharing) {
        StartLoading(app);
        FinishLoading(app);
    } else if (batch.filling.Size() != 0) {
        LoadHere(app);
        FinishLoading(app);
    }
    if (linesAfterLast) {
        s.object.decText.assign(3, ' ');
        s.search.matchScore = scoreAfterLast;
    }
    batch.filling.Clear();
}

}  // namespace nocta
