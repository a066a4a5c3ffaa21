// Passing over lines that cannot match: the lines counted, the last line and the
// place the reader stops must be what reading line by line gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "search_fixture.h"
#include "state/catalog_files.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"

namespace nocta::testing {
namespace {

bool HoldsQ(const std::string& line) { return line.find_first_of("qQ") != std::string::npos; }

// Lines of 0 to 300 characters, a few with a Q, ended at random by CR LF, LF or
// CR; one CR LF is split by the reader's 128 KB fill and one CR ends a fill.
std::string MixedText() {
    std::mt19937 random(20261218);
    const char* ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    std::string text;
    auto addLine = [&](std::size_t length, const char* end) {
        std::string line(length, 'a');
        for (auto& c : line) c = static_cast<char>('a' + random() % 16);  // letters a to p: no Q
        if (length > 0 && random() % 9 == 0) line[random() % length] = random() % 2 ? 'q' : 'Q';
        text += line + end;
    };
    auto fillTo = [&](std::size_t limit, std::size_t longest) {
        while (text.size() + longest + 2 < limit) addLine(random() % longest, ends[random() % 5]);
    };
    fillTo(131071, 120);
    addLine(131071 - text.size(), "\r\n");  // the CR is the fill's last byte
    fillTo(2 * 131072 - 1, 300);
    addLine(2 * 131072 - 1 - text.size(), "\r");  // a lone CR as the fill's last byte
    fillTo(450000, 300);
    return text + "last line without an end";
}

// Every line of the file as the reader gives them one at a time.
std::vector<std::string> LinesReadOneByOne(const std::string& path) {
    std::vector<std::string> lines;
    CatalogReader reader;
    if (!reader.Open(path)) return lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

TEST(CatalogScan, SkippedLinesAreTheLinesReadOneByOne) {
    TempDir dir;
    const std::string path = dir.Write("MIXED.NCT", MixedText()).string();
    const std::vector<std::string> expected = LinesReadOneByOne(path);
    ASSERT_FALSE(expected.empty());
    std::mt19937 random(7);
    CatalogReader reader;
    ASSERT_TRUE(reader.Open(path));
    std::size_t next = 0, skippedInAll = 0;
    for (;;) {
        std::string_view last;
        const std::size_t limit = 1 + random() % 120;
        const std::size_t skipped = reader.SkipLinesWithout('Q', 'q', limit, last);
        ASSERT_LE(skipped, limit);
        ASSERT_LE(next + skipped, expected.size());
        for (std::size_t i = next; i < next + skipped; ++i) ASSERT_FALSE(HoldsQ(expected[i])) << "line " << i;
        if (skipped > 0) {
            ASSERT_EQ(last, expected[next + skipped - 1]) << "line " << next + skipped - 1;
        }
        next += skipped;
        skippedInAll += skipped;
        std::string_view line;
        if (!reader.ReadLineView(line)) break;
        ASSERT_LT(next, expected.size());
        ASSERT_EQ(line, expected[next]) << "line " << next;
        ++next;
    }
    EXPECT_EQ(next, expected.size());
    EXPECT_GT(skippedInAll, expected.size() / 2);  // the fast path did the bulk of the work
}

// The lines of a text split by the reader's rules (CR LF, LF or a lone CR ends a
// line; each cut to 100 characters), without a reader.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back(text.substr(at, std::min<std::size_t>(end - at, 100)));
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return lines;
}

// A long read goes ahead of the lines taken, a megabyte a fill beyond the first
// megabyte: the lines, the lines passed over and a seek into the middle are as the
// text holds them, with CR LF split and a lone CR at the end of fills read ahead,
// and a file that ends on a batch of fills or just after one.
TEST(CatalogScan, LinesReadAheadAreTheFilesLines) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    std::mt19937 random(99);
    auto text = [&random](std::size_t size, bool endAtLineEnd) {
        const char* ends[] = {"\r\n", "\r\n", "\n", "\r"};
        std::string bytes;
        auto addLine = [&](std::size_t length, const char* end) {
            std::string line(length, 'a');
            for (auto& c : line) c = static_cast<char>('a' + random() % 17);  // 'q' now and then
            bytes += line + end;
        };
        auto fillTo = [&](std::size_t limit) {
            while (bytes.size() + 302 < limit) addLine(random() % 300, ends[random() % 4]);
            addLine(limit - bytes.size() - 2, "\r\n");
        };
        fillTo(3 * kMegabyte - 1 + 2);  // a CR LF whose CR ends the fill at 3 MB
        bytes.back() = 'x', bytes[bytes.size() - 2] = 'x';
        bytes.resize(3 * kMegabyte - 1);
        bytes += "\r\n";
        fillTo(5 * kMegabyte - 1);
        bytes += "\r";  // a lone CR as the last byte of the fill at 5 MB
        fillTo(size);
        bytes.resize(size);
        if (endAtLineEnd) bytes.back() = '\n';
        return bytes;
    };
    struct Case {
        const char* label;
        std::size_t size;
        bool endAtLineEnd;
    } cases[] = {
        {"ends on a batch of fills", 9 * kMegabyte, true},
        {"a byte after a batch, no line end", 9 * kMegabyte + 1, false},
        {"in the middle of a fill", 14 * kMegabyte + 12345, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string bytes = text(c.size, c.endAtLineEnd);
        ASSERT_EQ(bytes.size(), c.size);
        const std::string path = dir.Write("LARGE.NCT", bytes).string();
        const std::vector<std::string> expected = SplitLines(bytes);
        EXPECT_EQ(LinesReadOneByOne(path), expected);

        // Lines passed over and read in turn.
        CatalogReader reader;
        ASSERT_TRUE(reader.Open(path));
        std::size_t next = 0;
        for (;;) {
            std::string_view last;
            const std::size_t skipped = reader.SkipLinesWithout('Q', 'q', 1 + random() % 5000, last);
            ASSERT_LE(next + skipped, expected.size());
            if (skipped > 0) {
                ASSERT_EQ(last, expected[next + skipped - 1]) << "line " << next + skipped - 1;
            }
            next += skipped;
            std::string_view line;
            if (!reader.ReadLineView(line)) break;
            ASSERT_LT(next, expected.size());
            ASSERT_EQ(line, expected[next]) << "line " << next;
            ++next;
        }
        EXPECT_EQ(next, expected.size());

        // A seek back to a line read ahead of, then on to the end.
        ASSERT_TRUE(reader.Open(path));
        std::string line;
        std::size_t read = 0;
        while (read < expected.size() * 2 / 3 && reader.ReadLine(line)) ++read;
        std::uint64_t offset = 0;
        bool lineFeedFirst = false;
        ASSERT_TRUE(reader.NextLineOffset(offset, lineFeedFirst));
        while (reader.ReadLine(line)) {}
        ASSERT_TRUE(reader.SeekTo(offset));
        std::size_t again = read;
        // A line that ended in a fill's last CR leaves its LF to be passed over.
        if (lineFeedFirst && bytes[offset] == '\n') {
            ASSERT_TRUE(reader.SeekTo(offset + 1));
        }
        while (reader.ReadLine(line)) {
            ASSERT_LT(again, expected.size());
            ASSERT_EQ(line, expected[again]) << "line " << again;
            ++again;
        }
        EXPECT_EQ(again, expected.size());
    }
}

// Lines passed over can be given back: the reader then reads on from the first of them not kept.
TEST(CatalogScan, KeptSkippedLinesEndWhereTheReaderReadsOn) {
    TempDir dir;
    const std::string path = dir.Write("MIXED.NCT", MixedText()).string();
    const std::vector<std::string> expected = LinesReadOneByOne(path);
    ASSERT_FALSE(expected.empty());
    std::mt19937 random(11);
    CatalogReader reader;
    ASSERT_TRUE(reader.Open(path));
    std::size_t next = 0;
    for (;;) {
        std::string_view last;
        const std::size_t skipped = reader.SkipLinesWithout('Q', 'q', 1000000, last);
        if (skipped > 0) {
            const std::size_t kept = random() % skipped;  // 0 gives every line back
            reader.KeepSkippedLines(kept, last);
            if (kept > 0) {
                ASSERT_EQ(last, expected[next + kept - 1]) << "line " << next + kept - 1;
            }
            next += kept;
        }
        std::string_view line;
        if (!reader.ReadLineView(line)) break;
        ASSERT_LT(next, expected.size());
        ASSERT_EQ(line, expected[next]) << "line " << next;
        ++next;
    }
    EXPECT_EQ(next, expected.size());
}

// Blocks read by offset, of any size and from any line the reader has reached,
// give the lines reading on one by one gives, each once, and the end where it is.
TEST(CatalogScan, BlocksByOffsetHoldTheLinesReadOneByOne) {
    TempDir dir;
    // A line far longer than the smaller blocks, and one just under 100 columns ending in a CR.
    const std::string text = MixedText() + "\r\n" + std::string(5000, 'x') + "\r\n" + std::string(99, 'y') + "\r";
    const std::string path = dir.Write("MIXED.NCT", text).string();
    const std::vector<std::string> expected = LinesReadOneByOne(path);
    ASSERT_FALSE(expected.empty());
    // From the start, and from a line the reader reached (one just after a fill's last CR among them).
    for (std::size_t startLine : {std::size_t{0}, std::size_t{1}, expected.size() / 3, expected.size() - 2}) {
        CatalogReader reader;
        ASSERT_TRUE(reader.Open(path));
        std::string_view line;
        for (std::size_t i = 0; i < startLine; ++i) ASSERT_TRUE(reader.ReadLineView(line));
        std::uint64_t start = 0;
        bool lineFeedFirst = false;
        ASSERT_TRUE(reader.NextLineOffset(start, lineFeedFirst));
        for (std::size_t size :
             {std::size_t{1}, std::size_t{2}, std::size_t{101}, std::size_t{4093}, std::size_t{262144}}) {
            SCOPED_TRACE("from line " + std::to_string(startLine) + ", blocks of " + std::to_string(size));
            std::vector<std::string> lines;
            CatalogBlock block;
            for (std::uint64_t index = 0;; ++index) {
                ReadCatalogBlock(reader.Descriptor(), start + index * size, size, index == 0, lineFeedFirst, block);
                for (std::size_t i = 0; i < block.Lines(); ++i) lines.emplace_back(block.Record(i));
                if (block.endOfFile) break;
                ASSERT_LT(index, text.size() + 1);
            }
            ASSERT_EQ(lines.size(), expected.size() - startLine);
            for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[startLine + i]) << "line " << i;
            EXPECT_EQ(block.lineStarts.back(), text.size());
        }
    }
}

// Names with and without the pattern's letters in either case, in every field.
std::string NameFor(int i) {
    static const char* pool[] = {"M 31",    "NGC 224", "Zeta Ori", "zeta Tau", "IC 434", "Alnitak",
                                 "ZZ Ceti", "Mizar",   "",         "Hyades",   "ugc 12", "Qz 1"};
    return pool[static_cast<std::size_t>(i) % 12];
}

struct CatalogScanSearch : SearchFixture {};

TEST_F(CatalogScanSearch, MatchesAndProgressMarksAsEveryLineWereCompared) {
    std::string catalog = Record({"HEADER"}, 0, 0) + "\r\n";
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::string> names = {NameFor(i * 7), NameFor(i * 3 + 1), NameFor(i + 2), "", NameFor(i * 5)};
        lines.push_back(High(names));
        catalog += lines.back() + (i % 3 == 0 ? "\n" : "\r\n");
    }
    dir.Write("TEST.NCT", catalog);
    for (const char* pattern : {"ZETA", "Z*CETI", "*TAK", "U G C"}) {
        const std::string upper = UpperCase(pattern);
        std::string compact;
        for (char c : upper)
            if (c != ' ') compact += c;
        // Each scan counts its own hundred-line marks from where the last match left it.
        int expected = 0;
        std::vector<int> marks;
        int progress = 1, read = 1;  // the header is line 1 of the first scan
        for (const auto& line : lines) {
            ++read;
            if (++progress == 100) {
                progress = 0;
                marks.push_back(read);
            }
            for (int field : {1, 13, 25, 37, 49})
                if (MatchNameIn(line, field, compact, false, false) != 0) {
                    ++expected;
                    progress = 0;
                    break;
                }
        }
        std::vector<int> shown;
        events.onPump = [&](int) {
            const std::string& label = app.searchProgressWindow.progressLabel.caption;
            const std::string count = label.substr(label.rfind(' ') + 1);
            if (!count.empty() && count.find_first_not_of("0123456789") == std::string::npos && count != "0")
                shown.push_back(std::stoi(count));
        };
        int found = StartSearch(app, pattern, "") ? 1 : 0;
        while (s.search.catalogOpen && NextMatch(app)) ++found;
        EXPECT_EQ(found, expected) << pattern;
        EXPECT_EQ(s.search.linesScanned, 3002) << pattern;  // the header, the records and the end
        EXPECT_EQ(shown, marks) << pattern;
        dialogs.messagesShown.clear();
    }
}

}  // namespace
}  // namespace nocta::testing
