// Name matching: random patterns against random records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actions/search.h"
#include "kernel/name_match.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // First byte: where the pattern ends and which options are on; the rest: pattern then record.
    std::size_t split = 1 + (data[0] % (size - 1));
    bool longNames = data[0] & 0x40, bestOf = data[0] & 0x80;
    std::string pattern(reinterpret_cast<const char*>(data + 1), split - 1);
    std::string record(reinterpret_cast<const char*>(data + split), size - split);
    for (int field = 1; field <= 61; field += 12) {
        int score = nocta::MatchNameIn(record, field, pattern, longNames, bestOf);
        if (score < 0) std::abort();
    }
    return 0;
}
