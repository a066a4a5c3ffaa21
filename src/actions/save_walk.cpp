#include "actions/save_walk.h"

#include <algorithm>
#include <limits>

#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/matches_file.h"
#include "actions/search.h"
#include "state/app.h"
#include "state/clock.h"

namespace nocta {

namespace {

// Records a part of the machine loads in one batch; beyond eight cores the
// walk waits on writing the file, not on loading.
constexpr unsigned kMostParts = 8;

std::string_view QueuedRecord(const SaveWalkBatch& batch, std::size_t i) {
    return std::string_view(batch.records).substr(i * kRecordWidth, kRecordWidth);
}

// The records [first, last) of part `part` of `parts`.
std::size_t ShareStart(std::size_t records, unsigned part, unsigned parts) { return records * part / parts; }

void PrepareParts(App& app) {
    auto& s = app.state;
    auto& batch = app.search.saveWalk;
    if (!batch.workers) {
        batch.workers = std::make_unique<WorkerPool>(UsefulParts(kMostParts));
        batch.parts.resize(batch.workers->Parts());
    }
    // What the loader reads: the clock's times as they stand, the place, the search's filters.
    if (!app.search.timesCurrent) {
        ComputeTimes(s);
        app.search.timesCurrent = true;
    }
    for (auto& part : batch.parts) {
        auto& t = part.state;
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

void LoadShare(SaveWalkBatch& batch, unsigned part) {
    const std::size_t records = batch.Size(), first = ShareStart(records, part, batch.workers->Parts()),
                      last = ShareStart(records, part + 1, batch.workers->Parts());
    auto& share = batch.parts[part];
    share.entryEnds.resize(last - first);
    std::size_t end = 0;
    for (std::size_t i = first; i < last; ++i) {
        share.state.search.recordBuffer.assign(QueuedRecord(batch, i));
        const RecordVerdict verdict = LoadOrdinaryRecord(share.state);
        batch.verdicts[i] = verdict;
        if (verdict == RecordVerdict::Accepted) end = AppendCatalogEntryBody(share.state, share.entries, end);
        share.entryEnds[i - first] = end;
    }
}

// One queued record loaded again through the program's own path, for what it leaves behind.
void LoadAgain(App& app, std::size_t i) {
    auto& s = app.state;
    const auto& batch = app.search.saveWalk;
    s.object.decText.assign(3, ' ');
    s.search.matchScore = batch.scores[i];
    s.search.recordBuffer.assign(QueuedRecord(batch, i));
    LoadCatalogRecord(app, s.search.recordBuffer);
}

}  // namespace

bool QueuesRecords(const App& app) {
    const auto& s = app.state.search;
    return s.savingMatches && !s.bestOfMode && !s.transientCatalog;
}

bool QueueRecord(App& app, std::string_view record, double score) {
    auto& batch = app.search.saveWalk;
    const std::size_t at = batch.records.size();
    batch.records.append(record.substr(0, kRecordWidth));
    batch.records.resize(at + kRecordWidth, ' ');
    batch.scores.push_back(score);
    batch.linesAfterLast = false;
    return batch.Size() >= SaveWalkBatch::kRecords;
}

void NoteLineNotQueued(App& app, double score) {
    auto& batch = app.search.saveWalk;
    batch.linesAfterLast = true;
    batch.scoreAfterLast = score;
}

void CommitQueuedRecords(App& app) {
    auto& s = app.state;
    auto& batch = app.search.saveWalk;
    const std::size_t records = batch.Size();
    if (records != 0) {
        PrepareParts(app);
        batch.verdicts.assign(records, RecordVerdict::NotLoaded);
        batch.workers->Run([&batch](unsigned part) { LoadShare(batch, part); });

        // The accepted ones in the order they were read.
        constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
        std::size_t accepted = 0, lastAccepted = kNone, lastLoaded = kNone;
        const unsigned parts = batch.workers->Parts();
        for (unsigned part = 0; part < parts; ++part) {
            const auto& share = batch.parts[part];
            const std::size_t first = ShareStart(records, part, parts), last = ShareStart(records, part + 1, parts);
            std::size_t start = 0;
            for (std::size_t i = first; i < last; ++i) {
                const std::size_t end = share.entryEnds[i - first];
                if (batch.verdicts[i] != RecordVerdict::NotLoaded) lastLoaded = i;
                if (batch.verdicts[i] == RecordVerdict::Accepted) {
                    ++accepted, lastAccepted = i;
                    AddMatch(app, QueuedRecord(batch, i));
                    const long long k = ++app.search.entriesWritten;
                    WriteCatalogEntry(app, static_cast<int>(std::min<long long>(k, std::numeric_limits<int>::max())),
                                      std::string_view(share.entries).substr(start, end - start));
                }
                start = end;
            }
        }

        // The current object, the counters and the score as loading one by one leaves them: the
        // last accepted record, then a later one that was loaded and filtered out, then the last.
        if (accepted > 1) s.search.acceptedCount += static_cast<int32_t>(accepted - 1);
        if (lastAccepted != kNone) LoadAgain(app, lastAccepted);
        if (lastLoaded != kNone && lastLoaded != lastAccepted) LoadAgain(app, lastLoaded);
        if (lastLoaded != records - 1) LoadAgain(app, records - 1);
        if (accepted != 0) {
            s.object.source = ObjectSource::Found;
            s.object.riseSetValid = false;
        }
        if (app.search.matches.TakeFailureReport() && !s.script.active)
            app.platform.dialogs.MessageBox("CANNOT OPEN TEMPORARY OUTPUT FILE ", MessageButtons::Ok);
    }
    if (batch.linesAfterLast) {
        s.object.decText.assign(3, ' ');
        s.search.matchScore = batch.scoreAfterLast;
    }
    batch.records.clear();
    batch.scores.clear();
    batch.linesAfterLast = false;
}

}  // namespace nocta
