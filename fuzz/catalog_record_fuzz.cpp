// Catalog lines: the record loader and the header reader.
#include <cstdint>
#include <string>

#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static nocta::testing::TempDir dir;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto t = nocta::fuzz::MakeApp();
    t->s.files.catalogDir = dir.str();
    t->s.files.appDir = dir.str();
    // The first line as a header, every line as a record.
    dir.Write("FUZZ.NCT", bytes);
    t->s.files.catalogFileName = "FUZZ.NCT";
    nocta::ReadCatalogHeader(t->app);
    std::size_t start = 0;
    int lines = 0;
    while (start <= bytes.size() && lines < 50) {
        std::size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        nocta::LoadCatalogRecord(t->app, line);
        nocta::RefreshAll(t->app);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
