// The alias index: random file text, then a look-up of random typed text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/alias_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: where the typed text ends; then the typed text, then the file.
    std::size_t split = 1 + (size > 1 ? data[0] % size : 0);
    if (split > size) split = size;
    std::string typed(reinterpret_cast<const char*>(data + 1), split - 1);
    std::string file = "# alias index 1\n" + std::string(reinterpret_cast<const char*>(data + split), size - split);
    nocta::AliasIndex index;
    std::string error;
    bool ok = index.Parse(file, &error);
    if (ok == index.Empty()) std::abort();  // a parsed index holds aliases; a refused one none
    if (!ok && error.empty()) std::abort();
    for (const auto& designation : index.Lookup(typed))
        if (designation.empty()) std::abort();
    nocta::AliasKey(typed);
    return 0;
}
