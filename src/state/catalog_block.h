// A stretch of a catalog read by offset, cut into its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nocta {

// The lines of a catalog that begin in one stretch of it, read by offset so
// that several threads can each take a stretch; lines are cut as the reader
// cuts them (CR LF, LF or a lone CR end one).
struct CatalogBlock {
    std::uint64_t first = 0;                 // the file offset of bytes[0]
    std::string bytes;                       // what was read, from a little before the stretch to the last line's end
    std::vector<std::uint64_t> lineStarts;   // file offsets; the last is where the line after the block begins
    std::vector<std::uint32_t> recordSizes;  // each line's length, cut to 100
    bool endOfFile = false;                  // no line begins after this block's lines

    std::size_t Lines() const { return recordSizes.size(); }
    std::string_view Record(std::size_t i) const { return {bytes.data() + (lineStarts[i] - first), recordSizes[i]}; }
};

// Reads the lines of `fd` that begin in [from, from + size). With `atLineStart`
// `from` is a line's first byte (after a LF that `lineFeedFirst` says belongs
// to the line before); otherwise the byte before it tells. Read errors end the file.
void ReadCatalogBlock(int fd, std::uint64_t from, std::size_t size, bool atLineStart, bool lineFeedFirst,
                      CatalogBlock& block);

}  // namespace nocta
