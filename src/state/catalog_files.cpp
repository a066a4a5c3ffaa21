#include "state/catalog_files.h"

#include "storage/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define NOCTA_HAVE_AVX2_PATH 1
#endif

namespace nocta {

namespace {

constexpr std::size_t kReadBufferSize = std::size_t{128} * 1024;
constexpr std::size_t kCacheLine = 64;

#if defined(NOCTA_HAVE_AVX2_PATH)
// 32 bytes a step where the processor has AVX2.
__attribute__((target("avx2"))) const char* FindLineEndAvx2(const char* p, std::size_t n) {
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    while (n >= 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        unsigned mask = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, lf), _mm256_cmpeq_epi8(v, cr))));
        if (mask != 0) return p + __builtin_ctz(mask);
        p += 32;
        n -= 32;
    }
    for (; n > 0; ++p, --n)
        if (*p == '\n' || *p == '\r') return p;
    return nullptr;
}
const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif

// The first LF or CR of [p, p + n), or nullptr: one pass over the bytes for
// both line ends, instead of one search for each.
inline const char* FindLineEnd(const char* p, std::size_t n) {
#if defined(NOCTA_HAVE_AVX2_PATH)
    if (kAvx2) return FindLineEndAvx2(p, n);
#endif
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (n >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
        n -= 16;
    }
#endif
    for (; n > 0; ++p, --n)
        if (*p == '\n' || *p == '\r') return p;
    return nullptr;
}

// Bit i of `lf` is set where byte i of a 64-byte block is LF, of `cr` where it
// is CR, of `wanted` where it is `a` or `b`.
struct BlockMasks {
    std::uint64_t lf, cr, wanted;
};

// SSE2, inline in the caller's loop: a call per block costs more than AVX2 saves.
inline BlockMasks BlockMasksOf(const char* p, char a, char b) {
    BlockMasks m{0, 0, 0};
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    for (int quarter = 0; quarter < 4; ++quarter) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + std::ptrdiff_t{16} * quarter));
        auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        auto crs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        auto wanted =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))));
        m.lf |= static_cast<std::uint64_t>(lfs) << (16 * quarter);
        m.cr |= static_cast<std::uint64_t>(crs) << (16 * quarter);
        m.wanted |= static_cast<std::uint64_t>(wanted) << (16 * quarter);
    }
#else
    for (int i = 0; i < 64; ++i) {
        if (p[i] == '\n') m.lf |= std::uint64_t{1} << i;
        if (p[i] == '\r') m.cr |= std::uint64_t{1} << i;
        if (p[i] == a || p[i] == b) m.wanted |= std::uint64_t{1} << i;
    }
#endif
    return m;
}

// What a span of text holds: its LFs, and whether it is plain (no byte `a` or
// `b`, no CR but the CR of a CR LF).
struct SpanCount {
    std::size_t lineFeeds;
    bool plain;
};

constexpr std::size_t kSpanBytes = 1024;

// One span of kSpanBytes, 32 bytes a step in GCC's vector types; `p` must have
// a byte beyond the span. Inlined into each caller below, it is compiled for
// the caller's instruction set.
__attribute__((always_inline)) inline SpanCount CountSpan(const char* p, char a, char b) {
    typedef unsigned char Bytes __attribute__((vector_size(32)));
    Bytes lineFeeds{}, flagged{};
    const auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
    // The two cases of a letter differ in one bit: one compare finds both.
    const bool cases = (ua ^ ub) == 0x20;
    const unsigned char fold = cases ? 0x20 : 0, folded = static_cast<unsigned char>(ua | fold);
    for (std::size_t i = 0; i < kSpanBytes; i += 32) {
        Bytes v, after;
        std::memcpy(&v, p + i, sizeof v);
        std::memcpy(&after, p + i + 1, sizeof after);
        const Bytes lf = reinterpret_cast<Bytes>(v == '\n');
        const Bytes loneCr = reinterpret_cast<Bytes>(v == '\r') & ~reinterpret_cast<Bytes>(after == '\n');
        lineFeeds -= lf;  // a match compares as all ones: one more in its lane
        const Bytes wanted = cases ? reinterpret_cast<Bytes>((v | fold) == folded)
                                   : reinterpret_cast<Bytes>(v == ua) | reinterpret_cast<Bytes>(v == ub);
        flagged |= loneCr | wanted;
    }
    SpanCount count{0, true};
    for (int lane = 0; lane < 32; ++lane) {
        count.lineFeeds += lineFeeds[lane];
        count.plain = count.plain && flagged[lane] == 0;
    }
    return count;
}

#if defined(NOCTA_HAVE_AVX2_PATH)
__attribute__((target("avx2"))) SpanCount CountSpanAvx2(const char* p, char a, char b) { return CountSpan(p, a, b); }

// The same 64 bytes a step into bit masks, where the processor has AVX-512: half the
// instructions, and the LFs counted by the bits of one mask.
__attribute__((target("avx512f,avx512bw,popcnt"))) SpanCount CountSpanAvx512(const char* p, char a, char b) {
    const __m512i lf = _mm512_set1_epi8('\n'), cr = _mm512_set1_epi8('\r');
    // The two cases of a letter differ in one bit: one compare finds both.
    const bool cases = (static_cast<unsigned char>(a) ^ static_cast<unsigned char>(b)) == 0x20;
    const __m512i fold = _mm512_set1_epi8(cases ? 0x20 : 0),
                  va = _mm512_set1_epi8(static_cast<char>(a | (cases ? 0x20 : 0))), vb = _mm512_set1_epi8(b);
    std::size_t lineFeeds = 0;
    __mmask64 flagged = 0;
    for (std::size_t i = 0; i < kSpanBytes; i += 64) {
        const __m512i v = _mm512_loadu_si512(p + i), after = _mm512_loadu_si512(p + i + 1);
        lineFeeds += static_cast<std::size_t>(__builtin_popcountll(_mm512_cmpeq_epi8_mask(v, lf)));
        const __mmask64 loneCr = _mm512_cmpeq_epi8_mask(v, cr) & ~_mm512_cmpeq_epi8_mask(after, lf);
        flagged |= loneCr | _mm512_cmpeq_epi8_mask(_mm512_or_si512(v, fold), va);
        if (!cases) flagged |= _mm512_cmpeq_epi8_mask(v, vb);
    }
    return {lineFeeds, flagged == 0};
}
const bool kAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif
SpanCount CountSpanBaseline(const char* p, char a, char b) { return CountSpan(p, a, b); }

SpanCount CountSpanOf(const char* p, char a, char b) {
#if defined(NOCTA_HAVE_AVX2_PATH)
    if (kAvx512) return CountSpanAvx512(p, a, b);
    if (kAvx2) return CountSpanAvx2(p, a, b);
#endif
    return CountSpanBaseline(p, a, b);
}

}  // namespace

void CatalogReader::AlignedFree::operator()(char* p) const { ::operator delete[](p, std::align_val_t(kCacheLine)); }

bool CatalogReader::Open(const std::string& path) {
    Close();
    // A record cut by a killed Add is taken out before anything reads it; a FIFO
    // or device (CAT=/dev/zero) is refused at once, never read for ever.
    RepairInterruptedAppend(path);
    int fd = OpenRegularFileForReading(path);
    if (fd < 0) return false;
    fd_ = fd;
    ++generation_;
    if (!buffer_) buffer_.reset(new (std::align_val_t(kCacheLine)) char[kReadBufferSize]);
    data_ = buffer_.get();
    pos_ = end_ = 0;
    bufferOffset_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    return true;
}

void CatalogReader::Close() {
    StopReadingAhead();
    if (fd_ >= 0) ::close(fd_), ++generation_;
    fd_ = -1;
    pos_ = end_ = 0;
    eof_ = true;
}

namespace {

// Fills read one by one before a read goes ahead: a small catalog never starts the threads.
constexpr unsigned kFillsBeforeReadingAhead = 8;
// A fill read ahead: large enough that waking the threads costs little beside reading it.
constexpr std::size_t kAheadFillSize = std::size_t{1} << 20;

// `size` bytes at `at`, fewer at the end of the file; -1 on a read error.
long ReadFill(int fd, std::uint64_t at, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

}  // namespace

void CatalogReader::ReadBatchAhead(unsigned part) {
    ReadAhead& a = ahead_;
    const unsigned batch = 1 - a.taking;
    char* into = a.memory.get() + (batch * ReadAhead::kFills + part) * kAheadFillSize;
    a.got[batch][part] = ReadFill(fd_, a.offset + part * kAheadFillSize, into, kAheadFillSize);
}

void CatalogReader::StopReadingAhead() {
    ReadAhead& a = ahead_;
    if (a.running) a.readers->Wait();
    a.running = a.on = false;
    a.straightFills = 0;
    data_ = buffer_.get();
}

bool CatalogReader::FillFromBatch() {
    ReadAhead& a = ahead_;
    if (a.next == ReadAhead::kFills) {
        // The batch is taken: the one read meanwhile is next, and the one after it is started.
        a.readers->Wait();
        a.running = false;
        a.taking = 1 - a.taking;
        a.next = 0;
        a.offset += ReadAhead::kFills * kAheadFillSize;
        a.readers->Start(a.task);
        a.running = true;
    }
    const unsigned fill = a.next++;
    const long got = a.got[a.taking][fill];
    // A read error or the end of the file ends the catalog there, as one read at a time would.
    if (got <= 0) return false;
    data_ = a.memory.get() + (a.taking * ReadAhead::kFills + fill) * kAheadFillSize;
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    if (got < static_cast<long>(kAheadFillSize)) a.next = ReadAhead::kFills + 1;  // nothing after a short fill
    return true;
}

bool CatalogReader::Fill() {
    if (fd_ < 0 || eof_) return false;
    bufferOffset_ += end_;
    end_ = 0;
    ReadAhead& a = ahead_;
    if (!a.on && ++a.straightFills > kFillsBeforeReadingAhead) {
        if (!a.memory)
            a.memory.reset(
                new (std::align_val_t(kCacheLine)) char[std::size_t{2} * ReadAhead::kFills * kAheadFillSize]);
        if (!a.readers) a.readers = std::make_unique<WorkerPool>(ReadAhead::kFills);
        if (!a.task) a.task = [this](unsigned part) { ReadBatchAhead(part); };
        // The batch taken first is read here and now; the next one beside the scan.
        a.on = true;
        a.taking = 1;
        a.next = ReadAhead::kFills;
        a.offset = bufferOffset_;
        a.readers->Start(a.task);
        a.running = true;
    }
    if (a.on) {
        if (a.next > ReadAhead::kFills || !FillFromBatch()) {
            eof_ = true;
            pos_ = end_ = 0;
            return false;
        }
        return true;
    }
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), kReadBufferSize);
        if (got > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        // End of file or a read error (file truncated or its disk gone): the catalog ends here.
        eof_ = true;
        pos_ = end_ = 0;
        return false;
    }
}

bool CatalogReader::NextLineOffset(std::uint64_t& offset, bool& lineFeedFirst) const {
    if (fd_ < 0) return false;
    offset = bufferOffset_ + pos_;
    lineFeedFirst = skipLineFeed_;
    return true;
}

bool CatalogReader::SeekTo(std::uint64_t offset) {
    StopReadingAhead();
    if (fd_ < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    bufferOffset_ = offset;
    pos_ = end_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    return true;
}

bool CatalogReader::ReadLine(std::string& line, std::size_t keep) {
    std::string_view view;
    if (!ReadLineView(view, keep)) return false;
    line.assign(view);
    return true;
}

bool CatalogReader::ReadLineView(std::string_view& line, std::size_t keep) {
    if (fd_ < 0) return false;
    if (pos_ == end_ && !Fill()) return false;
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (data_[pos_] == '\n') {
            ++pos_;
            if (pos_ == end_ && !Fill()) return false;
        }
    }
    bool carried = false;
    for (;;) {
        const char* start = data_ + pos_;
        std::size_t available = end_ - pos_;
        // The line ends at the first LF or CR.
        const char* stop = FindLineEnd(start, available);
        std::size_t scan = stop ? static_cast<std::size_t>(stop - start) : available;
        if (stop && !carried) {
            line = std::string_view(start, std::min(scan, keep));
        } else {
            if (!carried) carry_.clear();
            carried = true;
            if (carry_.size() < keep) carry_.append(start, std::min(scan, keep - carry_.size()));
            line = carry_;
        }
        if (stop) {
            pos_ += scan + 1;
            if (*stop == '\r') {
                if (pos_ < end_) {
                    if (data_[pos_] == '\n') ++pos_;
                } else {
                    skipLineFeed_ = true;
                }
            }
            return true;
        }
        pos_ = end_;
        if (!Fill()) return true;  // last line without a line end
    }
}

std::size_t CatalogReader::SkipLinesWithout(char a, char b, std::size_t maxLines, std::string_view& last,
                                            std::size_t keep) {
    if (fd_ < 0 || skipLineFeed_ || maxLines == 0) return 0;
    skipStart_ = pos_;
    const char* text = data_;
    std::size_t lines = 0;
    std::size_t lineStart = pos_;
    auto stop = [&] {
        pos_ = lineStart;
        return lines;
    };
    // Plain spans with room for their lines go in one step each; the last line
    // passed over is found once, at the end.
    std::size_t block = pos_;
    std::size_t lastLineFeed = end_;
    std::size_t lastSpanWithLineFeed = end_;  // its last LF is found once, after the spans
    // In a plain span every line ends in an LF (a CR before it belongs to it).
    auto passThrough = [&](std::size_t lineFeed) {
        std::size_t lineEnd = lineFeed;
        if (lineEnd > pos_ && text[lineEnd - 1] == '\r') --lineEnd;
        std::size_t start = lineEnd;
        while (start > pos_ && text[start - 1] != '\n' && text[start - 1] != '\r') --start;
        last = std::string_view(text + start, std::min(lineEnd - start, keep));
        lineStart = lineFeed + 1;
    };
    while (block + kSpanBytes < end_) {
        const SpanCount span = CountSpanOf(text + block, a, b);
        if (!span.plain) break;
        if (lines + span.lineFeeds >= maxLines) {
            // The limit falls in this span: on to its LF.
            const char* lineFeed = text + block - 1;
            for (; lines < maxLines; ++lines)
                lineFeed =
                    static_cast<const char*>(std::memchr(lineFeed + 1, '\n', text + block + kSpanBytes - lineFeed - 1));
            passThrough(static_cast<std::size_t>(lineFeed - text));
            return stop();
        }
        if (span.lineFeeds > 0) {
            lines += span.lineFeeds;
            lastSpanWithLineFeed = block;
        }
        block += kSpanBytes;
    }
    if (lastSpanWithLineFeed != end_)
        lastLineFeed = static_cast<std::size_t>(
            static_cast<const char*>(::memrchr(text + lastSpanWithLineFeed, '\n', kSpanBytes)) - text);
    // The last span taken may end in the CR of a CR LF: its line ends at the LF beginning the rest.
    if (block > pos_ && text[block - 1] == '\r') {
        ++lines;
        lastLineFeed = block;
    }
    if (lastLineFeed != end_) passThrough(lastLineFeed);
    // Then 64-byte blocks, line by line; the rest of the buffer is left to ReadLineView.
    for (; block + 64 <= end_; block += 64) {
        const BlockMasks m = BlockMasksOf(text + block, a, b);
        std::uint64_t ends = m.lf | m.cr, wanted = m.wanted;
        // The LF of a CR LF that closed the block before belongs to that line.
        if (lineStart > block) {
            const std::uint64_t done = (std::uint64_t{1} << (lineStart - block)) - 1;
            ends &= ~done;
            wanted &= ~done;
        }
        const std::uint64_t firstWanted = wanted & (~wanted + 1);
        while (ends != 0) {
            const std::uint64_t endBit = ends & (~ends + 1);
            // A wanted byte before this line end is in this line: it is for the full comparison.
            if (firstWanted != 0 && firstWanted < endBit) return stop();
            const std::size_t at = block + static_cast<std::size_t>(__builtin_ctzll(ends));
            ends &= ends - 1;
            std::size_t next = at + 1;
            if (text[at] == '\r') {
                if (next >= end_) return stop();  // its LF may come with the next fill
                if (text[next] == '\n') {
                    if (next < block + 64) ends &= ends - 1;  // that LF ends no line of its own
                    ++next;
                }
            }
            last = std::string_view(text + lineStart, std::min(at - lineStart, keep));
            lineStart = next;
            if (++lines == maxLines) return stop();
        }
        // The line running on past this block holds a wanted byte.
        if (firstWanted != 0) return stop();
    }
    return stop();
}

void CatalogReader::KeepSkippedLines(std::size_t lines, std::string_view& last, std::size_t keep) {
    const char* text = data_;
    std::size_t at = skipStart_;
    for (std::size_t i = 0; i < lines; ++i) {
        const char* lineEnd = FindLineEnd(text + at, end_ - at);
        const auto length = static_cast<std::size_t>(lineEnd - (text + at));
        last = std::string_view(text + at, std::min(length, keep));
        at += length + 1;
        if (*lineEnd == '\r' && at < end_ && text[at] == '\n') ++at;
    }
    pos_ = at;
}

namespace {

// Reads [at, at + size) of `fd` into `into`, as much as the file holds; the
// bytes read (fewer at its end or on a read error).
std::size_t ReadAt(int fd, std::uint64_t at, std::size_t size, char* into) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, into + got, size - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// Bytes read past a block for the end of its last line, and again each time that is not enough.
constexpr std::size_t kBlockTail = 4096;

}  // namespace

void ReadCatalogBlock(int fd, std::uint64_t from, std::size_t size, bool atLineStart, bool lineFeedFirst,
                      CatalogBlock& block) {
    constexpr std::size_t kKeep = 100;
    block.lineStarts.clear();
    block.recordSizes.clear();
    block.endOfFile = false;
    block.first = atLineStart || from == 0 ? from : from - 1;
    const std::size_t lead = static_cast<std::size_t>(from - block.first);
    auto& bytes = block.bytes;
    bytes.resize(lead + size + kBlockTail);
    bytes.resize(ReadAt(fd, block.first, bytes.size(), bytes.data()));
    bool fileEnded = bytes.size() < lead + size + kBlockTail;
    // More of the file after what was read, when a line runs on; false at its end.
    auto readOn = [&] {
        if (fileEnded) return false;
        const std::size_t had = bytes.size();
        bytes.resize(had + kBlockTail);
        const std::size_t got = ReadAt(fd, block.first + had, kBlockTail, bytes.data() + had);
        bytes.resize(had + got);
        if (got < kBlockTail) fileEnded = true;
        return got > 0;
    };
    const std::size_t stretchEnd = lead + size;
    std::size_t at = lead;
    if (lead == 0) {
        if (lineFeedFirst && !bytes.empty() && bytes[0] == '\n') at = 1;
    } else if (bytes.size() > lead) {
        // A line begins at `from` after a LF, or after a CR not followed by its LF.
        const char before = bytes[lead - 1];
        if (before == '\r') {
            if (bytes[lead] == '\n') at = lead + 1;
        } else if (before != '\n') {
            const char* lineEnd = FindLineEnd(bytes.data() + lead, std::min(bytes.size(), stretchEnd) - lead);
            if (lineEnd == nullptr) {
                at = stretchEnd;
            } else {
                at = static_cast<std::size_t>(lineEnd - bytes.data()) + 1;
                if (*lineEnd == '\r' && (at < bytes.size() || readOn()) && bytes[at] == '\n') ++at;
            }
        }
    }
    while (at < stretchEnd && at < bytes.size()) {
        const char* lineEnd = FindLineEnd(bytes.data() + at, bytes.size() - at);
        while (lineEnd == nullptr && bytes.size() - at <= kKeep && readOn())
            lineEnd = FindLineEnd(bytes.data() + at, bytes.size() - at);
        block.lineStarts.push_back(block.first + at);
        if (lineEnd == nullptr) {
            // The last line runs past what was read: its first 100 columns are here, its end is looked for further on.
            block.recordSizes.push_back(static_cast<std::uint32_t>(std::min(bytes.size() - at, kKeep)));
            std::uint64_t next = block.first + bytes.size();
            char scratch[kBlockTail];
            bool crLast = false;
            for (;;) {
                const std::size_t got = fileEnded ? 0 : ReadAt(fd, next, sizeof scratch, scratch);
                if (got == 0) {
                    fileEnded = true;
                    break;
                }
                std::size_t from2 = 0;
                if (crLast) {
                    if (scratch[0] == '\n') from2 = 1;
                    next += from2;
                    crLast = false;
                    break;
                }
                const char* end2 = FindLineEnd(scratch, got);
                if (end2 == nullptr) {
                    next += got;
                    continue;
                }
                const auto i = static_cast<std::size_t>(end2 - scratch);
                next += i + 1;
                if (*end2 != '\r') break;
                if (i + 1 < got) {
                    if (scratch[i + 1] == '\n') ++next;
                    break;
                }
                crLast = true;
            }
            block.lineStarts.push_back(next);
            block.endOfFile = fileEnded;
            return;
        }
        const auto length = static_cast<std::size_t>(lineEnd - (bytes.data() + at));
        block.recordSizes.push_back(static_cast<std::uint32_t>(std::min(length, kKeep)));
        at += length + 1;
        if (*lineEnd == '\r' && (at < bytes.size() || readOn()) && bytes[at] == '\n') ++at;
    }
    block.lineStarts.push_back(block.first + at);
    block.endOfFile = fileEnded && at >= bytes.size();
}

// The report is built in a hidden temporary beside the matches file. Each Flush
// publishes a copy of it in one rename; Close renames the temporary itself. So
// the matches file always holds a whole report: the last one published.
bool MatchesWriter::Create(const std::string& path) {
    Close();
    failed_ = false;
    failureReported_ = false;
    writeFailed_ = false;
    auto target = ResolveWriteTarget(path);
    int fd = target && RefusesWriting(*target) == 0 ? CreateTemporaryBeside(*target, work_) : -1;
    if (fd < 0) {
        failed_ = true;
        failureReported_ = true;  // the caller says it cannot be created
        return false;
    }
    fd_ = fd;
    target_ = *target;
    written_ = startedWriteBack_ = 0;
    return true;
}

MatchesWriter::~MatchesWriter() { Close(); }

void MatchesWriter::Spill() {
    if (fd_ < 0 || failed_ || pending_.empty()) {
        pending_.clear();
        return;
    }
    WaitForWrites();
    if (failed_) {
        pending_.clear();
        return;
    }
    if (!writeHanded_) writeHanded_ = [this](unsigned) { WriteHandedLines(); };
    if (!writer_) writer_ = std::make_unique<WorkerPool>(1);
    std::swap(pending_, handed_);
    pending_.clear();
    writer_->Start(writeHanded_);
}

void MatchesWriter::WaitForWrites() {
    if (writer_) writer_->Wait();
    if (writeFailed_) failed_ = true;
}

void MatchesWriter::WriteHandedLines() {
    bool written = WriteAll(fd_, handed_) == 0;
    if (written) written_ += handed_.size();
    handed_.clear();
    if (written && syncHanded_) written = ::fsync(fd_) == 0;
    syncHanded_ = false;
    if (!written) writeFailed_ = true;
#if defined(__linux__)
    // A long report goes to the disk while the walk runs, so that the sync at
    // Close waits only for its last stretch. This only starts the writing back.
    constexpr std::uint64_t kWriteBackStretch = 8 << 20;
    if (written && written_ - startedWriteBack_ >= kWriteBackStretch) {
        ::sync_file_range(fd_, static_cast<off_t>(startedWriteBack_), static_cast<off_t>(written_ - startedWriteBack_),
                          SYNC_FILE_RANGE_WRITE);
        startedWriteBack_ = written_;
    }
#endif
}

namespace {

// Replacing a large report would free its blocks before the rename returns:
// it gets a second name first (in `replaced`), to be removed afterwards.
void SetAsideLargeReport(const std::string& target, std::string& replaced) {
    constexpr off_t kLargeReport = off_t{4} << 20;
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_size >= kLargeReport)
        LinkAside(target, replaced);
}

}  // namespace

void MatchesWriter::Flush() {
    if (fd_ < 0) return;
    Spill();
    WaitForWrites();
    if (failed_) return;
    std::string replaced;
    SetAsideLargeReport(target_, replaced);
    if (PublishCopy(fd_, target_) != 0) failed_ = true;
    if (!replaced.empty()) FinishInBackground({}, std::move(replaced));
}

void MatchesWriter::FinishInBackground(std::string folderOf, std::string replaced) {
    // A thread apart from the writer's: the next report's lines do not wait for this.
    if (!finisher_) finisher_ = std::make_unique<WorkerPool>(1);
    finisher_->Wait();
    if (!finishPublishing_) finishPublishing_ = [this](unsigned) { FinishPublishing(); };
    published_ = std::move(folderOf);
    replaced_ = std::move(replaced);
    finisher_->Start(finishPublishing_);
}

void MatchesWriter::WriteAhead() {
    if (fd_ < 0 || failed_ || pending_.empty()) return;
    WaitForWrites();
    syncHanded_ = true;
    Spill();
}

void MatchesWriter::FinishPublishing() {
    if (!published_.empty()) SyncFolderOf(published_);
    if (!replaced_.empty()) ::unlink(replaced_.c_str());
}

void MatchesWriter::Close() {
    if (fd_ < 0) return;
    Spill();
    WaitForWrites();
    if (!failed_ && ::fsync(fd_) != 0) failed_ = true;
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    std::string replaced;
    if (!failed_) SetAsideLargeReport(target_, replaced);
    if (!failed_ && ::rename(work_.c_str(), target_.c_str()) == 0) {
        // The folder's sync never told the user anything: it runs while the program goes on.
        FinishInBackground(target_, std::move(replaced));
    } else {
        failed_ = true;
        ::unlink(work_.c_str());
        if (!replaced.empty()) ::unlink(replaced.c_str());
    }
}

bool MatchesWriter::TakeFailureReport() {
    if (!failed_ || failureReported_) return false;
    failureReported_ = true;
    return true;
}

void MatchesWriter::WriteLine(std::string_view text) { WriteLine(text, {}); }

void MatchesWriter::WriteLines(std::string_view lines) {
    if (fd_ < 0 || lines.empty()) return;
    pending_.append(lines);
    if (pending_.size() >= std::size_t{1024} * 1024) Spill();
}

void MatchesWriter::WriteLine(std::string_view head, std::string_view rest) {
    if (fd_ < 0) return;
    const std::size_t at = pending_.size();
    pending_.resize(at + head.size() + rest.size() + 2);
    char* out = pending_.data() + at;
    if (!head.empty()) std::memcpy(out, head.data(), head.size());
    if (!rest.empty()) std::memcpy(out + head.size(), rest.data(), rest.size());
    out[head.size() + rest.size()] = '\r';
    out[head.size() + rest.size() + 1] = '\n';
    // A megabyte a hand-over: the writing thread is woken seldom.
    if (pending_.size() >= std::size_t{1024} * 1024) Spill();
}

}  // namespace nocta
