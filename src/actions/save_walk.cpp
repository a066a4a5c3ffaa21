#include "actions/save_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "actions/alias_search.h"
#include "actions/catalog_record.h"
#include "actions/matches_file.h"
#include "actions/search.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/platform.h"
#include "state/precise_positions.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"

namespace nocta {

namespace {

// Beyond eight parts the walk waits on its own thread and on the disk, not on loading.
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
        batch.loading.verdicts[i] = LoadWalkRecord(batch.loader, QueuedRecord(queued, i), share.entries, end);
        share.entryEnds[i - first] = end;
    }
}

// The state a part loads records on takes what the loader reads: the clock's
// times as they stand, the place, the search's filters.
void TakeLoaderInputs(const ProgramState& s, ProgramState& t) {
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

bool SameFilters(const SearchState& a, const SearchState& b) {
    return a.secondName == b.secondName && a.longNameSearch == b.longNameSearch && a.altSecondName == b.altSecondName &&
           a.bestOfMode == b.bestOfMode && a.minAltitude == b.minAltitude && a.faintestMagnitude == b.faintestMagnitude;
}

void PrepareParts(App& app) {
    auto& batch = app.search.saveWalk;
    if (!batch.workers) {
        batch.parts.resize(UsefulParts(kMostParts));
        batch.loadShare = [&batch](unsigned part) { LoadShare(batch, part); };
        batch.workers = std::make_unique<WorkerPool>(static_cast<unsigned>(batch.parts.size()));
    }
    BringSearchTimesUpToDate(app);
    // One precession-nutation and one Earth for the whole walk, shared by every part.
    batch.loader = RecordLoaderOf(app.state);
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

// One record loaded on other threads, with what it gave.
struct LoadedRecord {
    std::string_view record;
    double score;
    RecordVerdict verdict;
    std::string_view entry;  // without its number; accepted records only
};

// One loaded record loaded again through the program's own path, for what it leaves behind.
void LoadAgain(App& app, const LoadedRecord& loaded) {
    auto& s = app.state;
    s.object.decText.assign(3, ' ');
    s.search.matchScore = loaded.score;
    s.search.recordBuffer.assign(loaded.record);
    LoadCatalogRecord(app, s.search.recordBuffer);
}

// Lists and writes the accepted records of a stretch loaded on other threads,
// in the order they were read, and leaves the current object, the counters and
// the score as loading them one by one does: the last accepted record loaded
// again, then a later one that was loaded and filtered out, then the last.
// `numbered`, when given, holds the accepted records' entries as the matches
// file takes them, numbered already (else each is numbered here).
void ApplyLoaded(App& app, const std::vector<LoadedRecord>& loaded, const std::string_view* numbered = nullptr) {
    auto& s = app.state;
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    constexpr auto kMostMatches = std::numeric_limits<decltype(s.search.matchCount)>::max();
    std::size_t accepted = 0, lastAccepted = kNone, lastLoaded = kNone, lastUnlisted = kNone;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const LoadedRecord& r = loaded[i];
        if (r.verdict != RecordVerdict::NotLoaded) lastLoaded = i;
        if (r.verdict != RecordVerdict::Accepted) continue;
        ++accepted, lastAccepted = i;
        // A full list reuses its newest slot: only the last record put there stays.
        if (s.search.matchCount == kMostMatches)
            lastUnlisted = i;
        else
            AddMatch(app, r.record);
        const long long k = ++app.search.entriesWritten;
        if (numbered == nullptr)
            WriteCatalogEntry(app.search, static_cast<int>(std::min<long long>(k, std::numeric_limits<int>::max())),
                              r.entry);
    }
    if (numbered != nullptr) app.search.matches.WriteLines(*numbered);
    if (lastUnlisted != kNone) AddMatch(app, loaded[lastUnlisted].record);
    if (accepted > 1) s.search.acceptedCount += static_cast<int32_t>(accepted - 1);
    if (lastAccepted != kNone) LoadAgain(app, loaded[lastAccepted]);
    if (lastLoaded != kNone && lastLoaded != lastAccepted) LoadAgain(app, loaded[lastLoaded]);
    if (!loaded.empty() && lastLoaded != loaded.size() - 1) LoadAgain(app, loaded.back());
    if (accepted != 0) {
        s.object.source = ObjectSource::Found;
        s.object.riseSetValid = false;
    }
    ReportMatchesWriteFailure(app);
}

// Waits for the batch loading, then lists and writes its accepted records.
void FinishLoading(App& app) {
    auto& batch = app.search.saveWalk;
    if (!batch.loadingStarted) return;
    batch.workers->Wait();
    batch.loadingStarted = false;
    const QueuedRecords& queued = batch.loading;
    const std::size_t records = queued.Size();
    std::vector<LoadedRecord> loaded;
    loaded.reserve(records);
    const unsigned parts = batch.loadingParts;
    for (unsigned part = 0; part < parts; ++part) {
        const auto& share = batch.parts[part];
        const std::size_t first = ShareStart(records, part, parts), last = ShareStart(records, part + 1, parts);
        std::size_t start = 0;
        for (std::size_t i = first; i < last; ++i) {
            const std::size_t end = share.entryEnds[i - first];
            loaded.push_back({QueuedRecord(queued, i), queued.scores[i], queued.verdicts[i],
                              std::string_view(share.entries).substr(start, end - start)});
            start = end;
        }
    }
    ApplyLoaded(app, loaded);
}

// ---------------------------------------------------------------------------
// The walk by blocks

// Blocks read ahead of the walk's own thread, beyond one a part: enough that a part
// held up by the other programs on a busy machine does not stop the rest.
constexpr std::size_t kBlocksAhead = 6;

// The accepted records' entries of a block numbered from its first entry on, as the matches file holds them.
void NumberEntries(WalkSlot& slot) {
    long long k = slot.firstEntry;
    std::size_t entryStart = 0, lineEnd = 0;
    for (auto& f : slot.found) {
        if (f.verdict == RecordVerdict::Accepted) {
            const auto number = static_cast<int>(std::min<long long>(++k, std::numeric_limits<int>::max()));
            const std::string_view body(slot.entries.data() + entryStart, f.entryEnd - entryStart);
            entryStart = f.entryEnd;
            lineEnd = AppendNumberedEntry(number, body, slot.lines, lineEnd);
        }
        f.entryEnd = lineEnd;
    }
}

// One part's work: the next block by its offset, its lines split, their names
// compared and the matches loaded, until the walk stops or the catalog ends.
void WalkBlocks(SaveWalkBatch& batch) {
    BlockWalk& w = batch.walk;
    const ScanPlan plan{w.pattern, w.lead, -1, w.fieldLength, w.longNames, w.bestOf};
    for (;;) {
        std::uint64_t index = 0;
        {
            std::unique_lock lock(w.mutex);
            w.roomFree.wait(lock, [&] { return w.stop || w.lastClaimed || w.claimed < w.consumed + w.blocks.size(); });
            if (w.stop || w.lastClaimed) return;
            index = w.claimed++;
        }
        WalkSlot& slot = w.blocks[index % w.blocks.size()];
        slot.found.clear();
        slot.marker = false;
        slot.accepted = 0;
        ReadCatalogBlock(w.fd, w.start + index * w.blockSize, w.blockSize, index == 0, w.lineFeedFirst, slot.block);
        CatalogBlock& block = slot.block;
        std::size_t end = 0;
        for (std::size_t line = 0; line < block.Lines(); ++line) {
            const std::string_view record = block.Record(line);
            const int score = NameScore(plan, record);
            if (score == 0) continue;
            const bool given = !w.aliasGiven.empty() &&
                               std::find(w.aliasGiven.begin(), w.aliasGiven.end(), record) != w.aliasGiven.end();
            if (!given && record[0] == '!') {
                // A marker line loads on its own, on the walk's thread: the block ends with it.
                block.lineStarts.resize(line + 2);
                block.recordSizes.resize(line + 1);
                slot.marker = true;
                slot.found.push_back({static_cast<std::uint32_t>(line), false, RecordVerdict::NotLoaded,
                                      static_cast<double>(score), end});
                break;
            }
            const RecordVerdict verdict =
                given ? RecordVerdict::NotLoaded : LoadWalkRecord(batch.loader, record, slot.entries, end);
            slot.found.push_back({static_cast<std::uint32_t>(line), !given, verdict, static_cast<double>(score), end});
        }
        // The entries are numbered in the order of the blocks: whichever part
        // counts the block that was missing numbers it and those counted after it.
        for (const auto& f : slot.found) slot.accepted += f.verdict == RecordVerdict::Accepted;
        std::vector<WalkSlot*> numbered;
        {
            std::lock_guard lock(w.mutex);
            slot.index = index;
            slot.counted = true;
            for (;;) {
                WalkSlot& next = w.blocks[w.numberingBlock % w.blocks.size()];
                if (!next.counted || next.index != w.numberingBlock) break;
                next.counted = false;
                next.firstEntry = w.entriesBefore;
                w.entriesBefore += static_cast<long long>(next.accepted);
                ++w.numberingBlock;
                numbered.push_back(&next);
            }
        }
        for (WalkSlot* done : numbered) {
            NumberEntries(*done);
            std::lock_guard lock(w.mutex);
            done->ready = true;
            if (done->block.endOfFile || done->marker) w.lastClaimed = true;
        }
        if (!numbered.empty()) w.blockReady.notify_one();  // only the walk's own thread waits for it
    }
}

void StartWalk(App& app, const ScanPlan& plan) {
    auto& s = app.state;
    auto& batch = app.search.saveWalk;
    BlockWalk& w = batch.walk;
    CommitQueuedRecords(app);
    PrepareParts(app);
    auto& reader = app.search.catalog;
    reader.NextLineOffset(w.start, w.lineFeedFirst);
    w.fd = ::fcntl(reader.Descriptor(), F_DUPFD_CLOEXEC, 0);
    w.readerGeneration = reader.Generation();
    w.pattern.assign(plan.pattern);
    w.lead = plan.lead;
    w.fieldLength = plan.fieldLength;
    w.longNames = plan.longNames;
    w.bestOf = plan.bestOf;
    w.aliasGiven = app.search.alias.given;
    TakeLoaderInputs(s, w.inputs);
    // The line read last stays while no block has gone yet.
    if (app.search.lastLine.data() != w.lastLine.data()) w.lastLine.assign(app.search.lastLine);
    w.blocks.resize(batch.parts.size() + kBlocksAhead);
    for (auto& slot : w.blocks) slot.ready = slot.counted = false;
    w.claimed = w.consumed = 0;
    w.stop = w.lastClaimed = false;
    w.numberingBlock = 0;
    w.entriesBefore = app.search.entriesWritten;
    w.stepped = w.committed = w.foundDone = 0;
    w.running = true;
    if (!w.task) w.task = [&batch](unsigned /*part*/) { WalkBlocks(batch); };
    batch.workers->Start(w.task);
}

WalkSlot& CurrentBlock(BlockWalk& w) {
    WalkSlot& slot = w.blocks[w.consumed % w.blocks.size()];
    std::unique_lock lock(w.mutex);
    w.blockReady.wait(lock, [&] { return slot.ready && slot.index == w.consumed; });
    return slot;
}

// The lines of the current block before `line` listed and written, and the
// state left as reading them one by one leaves it.
void CommitLines(App& app, WalkSlot& slot, std::size_t line) {
    BlockWalk& w = app.search.saveWalk.walk;
    if (line <= w.committed) return;
    std::vector<LoadedRecord> loaded;
    const std::size_t linesStart = w.foundDone == 0 ? 0 : slot.found[w.foundDone - 1].entryEnd;
    std::size_t linesEnd = linesStart;
    bool lastQueued = false;
    double lastScore = 0;
    std::size_t lastFoundLine = std::numeric_limits<std::size_t>::max();
    for (; w.foundDone < slot.found.size() && slot.found[w.foundDone].line < line; ++w.foundDone) {
        const auto& f = slot.found[w.foundDone];
        linesEnd = f.entryEnd;
        lastFoundLine = f.line, lastQueued = f.queued, lastScore = f.score;
        if (f.queued) loaded.push_back({slot.block.Record(f.line), f.score, f.verdict, {}});
    }
    const std::string_view numbered(slot.lines.data() + linesStart, linesEnd - linesStart);
    ApplyLoaded(app, loaded, &numbered);
    // Lines read after the last queued record: the last of them left its score and a blank declination.
    if (lastFoundLine != line - 1 || !lastQueued) {
        auto& s = app.state;
        s.object.decText.assign(3, ' ');
        s.search.matchScore = lastFoundLine == line - 1 ? lastScore : 0;
    }
    w.committed = line;
}

// The line read last is line `line` of the current block: kept, as its block goes.
void KeepLine(BlockWalk& w, const WalkSlot& slot, std::size_t line) { w.lastLine.assign(slot.block.Record(line)); }

void EndWalk(App& app, std::uint64_t readOnFrom, bool seek) {
    BlockWalk& w = app.search.saveWalk.walk;
    if (!w.running) return;
    {
        std::lock_guard lock(w.mutex);
        w.stop = true;
    }
    w.roomFree.notify_all();
    app.search.saveWalk.workers->Wait();
    ::close(w.fd);
    w.fd = -1;
    w.running = false;
    auto& reader = app.search.catalog;
    if (seek && reader.Generation() == w.readerGeneration) reader.SeekTo(readOnFrom);
}

// The next line not yet taken: its offset in the catalog.
std::uint64_t NextLineOffset(BlockWalk& w) {
    WalkSlot& slot = w.blocks[w.consumed % w.blocks.size()];
    return slot.block.lineStarts[w.committed];
}

}  // namespace

ScanPlan PlanScan(const SearchState& search, std::string_view pattern) {
    return {pattern,
            PatternLead(pattern),
            PatternRequiredCharacter(pattern),
            search.longNameSearch ? 24 : 12,
            search.longNameSearch,
            search.bestOfMode};
}

RecordVerdict LoadWalkRecord(const RecordLoader& loader, std::string_view record, std::string& entries,
                             std::size_t& end) {
    std::array<char, kRecordWidth> normalised;
    CatalogEntryValues entry;
    const RecordVerdict verdict = LoadRecordValues(loader, record, entry, normalised);
    if (verdict == RecordVerdict::Accepted) end = AppendCatalogEntryBody(entry, entries, end);
    return verdict;
}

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

bool WalkByBlocksPossible(const App& app) { return app.search.saveWalk.walk.running || app.search.catalog.IsOpen(); }

bool WalkByBlocksRunning(const App& app) { return app.search.saveWalk.walk.running; }

WalkStop WalkByBlocks(App& app, const ScanPlan& plan, int& progress, int& labelLine, std::string_view& marker) {
    auto& s = app.state;
    BlockWalk& w = app.search.saveWalk.walk;
    if (!w.running) StartWalk(app, plan);
    for (;;) {
        WalkSlot& slot = CurrentBlock(w);
        const CatalogBlock& block = slot.block;
        const std::size_t lines = block.Lines();
        // The marker line, or the line after the last that the end of the catalog
        // stands for, is counted like any other line, then taken on its own.
        const bool last = slot.marker || block.endOfFile;
        const std::size_t counted = slot.marker ? lines : lines + (block.endOfFile ? 1 : 0);
        while (w.stepped < counted) {
            // The line whose count reaches the next hundred-line mark.
            const std::size_t mark = w.stepped + static_cast<std::size_t>(99 - progress);
            if (mark >= counted) {
                const std::size_t n = counted - w.stepped;
                s.search.linesScanned += static_cast<int32_t>(n);
                progress += static_cast<int>(n);
                w.stepped = counted;
                break;
            }
            s.search.linesScanned += static_cast<int32_t>(mark - w.stepped + 1);
            progress = 0;
            w.stepped = mark + 1;
            labelLine = s.search.linesScanned;
            app.searchProgressWindow.window.visible = true;
            if (app.platform.events.Due()) {
                CommitLines(app, slot, mark);
                if (mark > 0) KeepLine(w, slot, mark - 1);
                app.search.lastLine = w.lastLine;
                return WalkStop::EventsDue;
            }
        }
        if (!last) {
            CommitLines(app, slot, lines);
            if (lines > 0) KeepLine(w, slot, lines - 1);
            app.search.lastLine = w.lastLine;
            {
                std::lock_guard lock(w.mutex);
                slot.ready = false;
                ++w.consumed;
                w.stepped = w.committed = w.foundDone = 0;
            }
            w.roomFree.notify_one();
            continue;
        }
        // The marker line, or the end, is read as any line is; then what was queued before it is committed.
        s.search.endOfCatalog = false;
        s.object.decText.assign(3, ' ');
        if (slot.marker) {
            const std::size_t line = lines - 1;
            KeepLine(w, slot, line);
            app.search.lastLine = w.lastLine;
            s.search.matchScore = slot.found.back().score;
            CommitLines(app, slot, line);
            EndWalk(app, block.lineStarts[lines], true);
            marker = w.lastLine;
            return WalkStop::Marker;
        }
        CommitLines(app, slot, lines);
        if (lines > 0) KeepLine(w, slot, lines - 1);
        app.search.lastLine = w.lastLine;
        EndWalk(app, block.lineStarts[lines], true);
        s.search.recordBuffer.assign(app.search.lastLine);
        s.search.endOfCatalog = true;
        return WalkStop::EndOfCatalog;
    }
}

void WalkAfterEvents(App& app) {
    auto& s = app.state;
    BlockWalk& w = app.search.saveWalk.walk;
    if (!w.running) return;
    const bool same = app.search.catalog.Generation() == w.readerGeneration && s.observer == w.inputs.observer &&
                      s.clock == w.inputs.clock && s.precise.on == w.inputs.precise.on &&
                      SameFilters(s.search, w.inputs.search) && app.search.alias.given == w.aliasGiven;
    if (!same) StopWalkByBlocks(app);
}

void StopWalkByBlocks(App& app) {
    BlockWalk& w = app.search.saveWalk.walk;
    if (!w.running) return;
    EndWalk(app, NextLineOffset(w), true);
}

}  // namespace nocta
