// Drives a search over a large catalog the way a user would: "*" found, Next
// Match a thousand times, Previous Match back to the first, then Save Matches
// to the end of the catalog. bench/large_catalog.sh runs it under /usr/bin/time
// at two catalog sizes to show that memory does not grow with either.
//   large_catalog_driver generate FILE RECORDS [galaxies]
//   large_catalog_driver walk FOLDER FILE-NAME
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "actions/best_of.h"
#include "actions/search.h"
#include "bench_scene.h"
#include "generated_catalog.h"
#include "state/search_state.h"
#include "support/fake_platform.h"

namespace {

// Stars, or with `galaxies` the names of search_bench's catalog (grep's speed depends on the letters).
int Generate(const std::string& path, long records, bool galaxies) {
    const nocta::bench::GeneratedNames stars{"TYC ", "HD ", "star", "GSC "}, other{"NGC ", "UGC ", "galaxy", "PGC "};
    return nocta::bench::WriteGeneratedCatalog(path, records, galaxies ? other : stars) ? 0 : 1;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Walk(const std::string& folder, const std::string& fileName) {
    nocta::testing::TestApp t;
    nocta::App& app = t.app;
    nocta::ProgramState& s = app.state;
    nocta::bench::PrepareCatalogSearch(t, app, folder, fileName);

    auto start = std::chrono::steady_clock::now();
    if (!nocta::StartSearch(app, "*", "")) return 1;
    int walked = 1;
    while (walked < 1000 && nocta::NextMatch(app)) ++walked;
    std::printf("next: %d matches in %.2f s, peak %ld KB\n", walked, Seconds(start), PeakKilobytes());
    start = std::chrono::steady_clock::now();
    int back = 0;
    while (s.search.matchCursor > 0) {
        nocta::OnPreviousMatch(app);
        ++back;
    }
    std::printf("previous: %d steps back in %.2f s, peak %ld KB\n", back, Seconds(start), PeakKilobytes());
    start = std::chrono::steady_clock::now();
    nocta::OnSaveMatches(app);
    std::printf("save matches: %d matches, %d lines read in %.2f s, peak %ld KB\n", s.search.savedMatchCount,
                s.search.linesScanned, Seconds(start), PeakKilobytes());
    return s.search.savedMatchCount > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "generate")
        return Generate(argv[2], std::atol(argv[3]), argc == 5 && std::string(argv[4]) == "galaxies");
    if (argc == 4 && std::string(argv[1]) == "walk") return Walk(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s generate FILE RECORDS [galaxies] | walk FOLDER FILE-NAME\n", argv[0]);
    return 2;
}
