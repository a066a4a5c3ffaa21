// The files a search holds open: the catalog it reads and the matches file it
// writes, kept between Next Match calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/alias_session.h"
#include "state/save_walk_batch.h"
#include "state/worker_pool.h"

namespace nocta {

// Reads a catalog one line at a time through a fixed buffer; the file is never
// read whole. Lines end in CR LF, LF or a lone CR.
class CatalogReader {
public:
    CatalogReader() = default;
    CatalogReader(const CatalogReader&) = delete;
    CatalogReader& operator=(const CatalogReader&) = delete;
    ~CatalogReader() { Close(); }

    // False when the path cannot be opened for reading or is not a file.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The next line without its line end, cut to `keep` characters (the rest of
    // the line is skipped). False at the end of the file, on a read error and
    // when the reader is closed.
    bool ReadLine(std::string& line, std::size_t keep = 100);
    // The same without a copy: `line` stays valid until the next read or Open.
    bool ReadLineView(std::string_view& line, std::size_t keep = 100);
    // Passes over up to maxLines whole lines of the buffered text that hold
    // neither byte `a` nor byte `b`, counting them as ReadLineView would read
    // them. Stops before a line holding one of them and wherever the buffer
    // does not settle a line (its last few bytes, a CR it ends on). Returns the
    // lines passed over; `last` receives the last of them, cut to `keep`.
    std::size_t SkipLinesWithout(char a, char b, std::size_t maxLines, std::string_view& last, std::size_t keep = 100);
    // Keeps only the first `lines` of the lines the last SkipLinesWithout passed
    // over (fewer than it returned): the next read is the line after them, and
    // `last` receives the last one kept, cut to `keep`.
    void KeepSkippedLines(std::size_t lines, std::string_view& last, std::size_t keep = 100);

    // Where the next line begins in the file, for reading on by offset; false
    // when the reader is closed. With `lineFeedFirst` a LF there belongs to the
    // line before (it ended in a CR at the end of a fill).
    bool NextLineOffset(std::uint64_t& offset, bool& lineFeedFirst) const;
    // The next read begins at `offset`, a line's first byte.
    bool SeekTo(std::uint64_t offset);
    int Descriptor() const { return fd_; }
    // Changes whenever the reader is opened or closed.
    std::uint64_t Generation() const { return generation_; }

private:
    bool Fill();
    // A long read straight on reads ahead: while the lines of one batch of fills are
    // taken, the next batch is read, each fill of it on a thread of its own.
    bool FillFromBatch();
    void StopReadingAhead();
    void ReadBatchAhead(unsigned part);
    std::string carry_;  // a line that runs across two buffer fills
    int fd_ = -1;
    struct AlignedFree {
        void operator()(char* p) const;
    };
    std::unique_ptr<char[], AlignedFree> buffer_;  // on a cache line, for the vector scan
    const char* data_ = nullptr;                   // the fill being read: buffer_, or one of a batch
    std::size_t pos_ = 0, end_ = 0;
    std::uint64_t bufferOffset_ = 0;  // where in the file data_[0] was read from
    struct ReadAhead {
        static constexpr unsigned kFills = 4;
        std::unique_ptr<char[], AlignedFree> memory;  // two batches of kFills fills
        unsigned taking = 0;                          // the batch whose fills are taken (0 or 1)
        unsigned next = 0;                            // its next fill
        std::uint64_t offset = 0;                     // where the batch being read begins
        long got[2][kFills] = {};                     // bytes each fill read; -1 for an error
        std::function<void(unsigned)> task;
        std::unique_ptr<WorkerPool> readers;
        bool running = false;  // a batch is being read
        bool on = false;
        unsigned straightFills = 0;  // since the last open or seek
    } ahead_;
    std::uint64_t generation_ = 0;
    std::size_t skipStart_ = 0;  // where the last SkipLinesWithout began
    bool eof_ = false;
    bool skipLineFeed_ = false;  // the last line ended in CR: a following LF belongs to it
};

// The matches file: written through a buffer, lines ended by CR LF. The file
// on disk is always a whole report (old or new), after a kill or a full disk too.
class MatchesWriter {
public:
    MatchesWriter() = default;
    MatchesWriter(const MatchesWriter&) = delete;
    MatchesWriter& operator=(const MatchesWriter&) = delete;
    ~MatchesWriter();

    // Starts a new report for `path`; false when it cannot be made (a link out
    // of the folder, a folder or FIFO of that name, no room for a file).
    bool Create(const std::string& path);
    // Finishes the report: the file then holds every line written.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Appends one line and its CR LF; does nothing when the file is not open.
    void WriteLine(std::string_view text);
    // Appends whole lines, each with its CR LF already.
    void WriteLines(std::string_view lines);
    // Appends `head` and `rest` as one line and its CR LF.
    void WriteLine(std::string_view head, std::string_view rest);
    // Publishes the lines so far: the file then holds them, as a whole.
    void Flush();
    // Sends the lines so far to the temporary and on to the disk while the
    // caller goes on (a search scans meanwhile), so that Close has little left to wait for.
    void WriteAhead();
    // The report could not be made or written since the last Create (the file
    // keeps what it held before).
    bool Failed() const { return failed_; }
    // True once per report after a write failed: the moment to tell the user.
    // A report that could not be created is the caller's to tell (false).
    bool TakeFailureReport();

private:
    // The buffered lines go to the temporary (unpublished) on a thread of the
    // writer's own, so a long report is written while the walk goes on; the
    // lines are handed over one buffer at a time, and written in order.
    void Spill();
    void WaitForWrites();  // until the handed lines are in the temporary
    void WriteHandedLines();

    int fd_ = -1;
    std::string pending_;
    std::string work_, target_;
    bool failed_ = false;
    bool failureReported_ = false;

    // The writing thread's while a hand-over is written; the caller's again after WaitForWrites.
    std::string handed_;
    std::uint64_t written_ = 0, startedWriteBack_ = 0;  // bytes in the temporary; of them, sent to the disk
    bool writeFailed_ = false;
    bool syncHanded_ = false;  // the hand-over is synced once written
    std::function<void(unsigned)> writeHanded_;
    // After a report is published: its folder synced (when `folderOf` is given), the report it
    // replaced removed (when set aside), on the writer's thread.
    void FinishInBackground(std::string folderOf, std::string replaced);
    void FinishPublishing();
    std::string published_, replaced_;
    std::function<void(unsigned)> finishPublishing_;
    // Started by the first lines handed over, and by the first report published;
    // declared last, so they stop before what they use goes.
    std::unique_ptr<WorkerPool> writer_, finisher_;
};

// What a search keeps between Next Match calls.
struct SearchSession {
    CatalogReader catalog;
    MatchesWriter matches;
    bool scanning = false;  // a scan is letting window events run: search clicks are ignored
    // The line read last; search.recordBuffer receives it only when it is compared in
    // full or the scan stops, which spares a copy of every other line.
    std::string_view lastLine;
    // Entries in the matches file of this search: the match number, also past
    // the point where search.matchList can count no further.
    long long entriesWritten = 0;
    // The clock's derived times (sidereal time and the rest) are those of the clock
    // as it stands: set by the first record a Save Matches walk loads, so the others
    // skip working them out again; cleared when the walk ends and whenever window
    // events have run.
    bool timesCurrent = false;
    // The Searching window's label is the plain "Searching for ..." text of this search.
    bool searchingLabelShown = false;
    AliasSearch alias;      // records the typed name stands for, offered before the scan
    std::string matchLine;  // storage the matches lines are built in, kept from match to match
    SaveWalkBatch saveWalk;
};

}  // namespace nocta
