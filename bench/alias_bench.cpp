// Searches of the shipped FULL.NCT with its alias index against the same
// catalog without one: each search walked to the end of the catalog (Next
// Match until "No More Matches"), and the first match alone. Each pair
// reports its ratio, with index over without.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "actions/alias_search.h"
#include "actions/clock_actions.h"
#include "actions/search.h"
#include "actions/solar_system_list.h"
#include "state/catalog_files.h"
#include "state/clock.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"
#include "views/clock_view.h"
#include "views/main_window.h"

namespace {

namespace fs = std::filesystem;

// FULL.NCT with FULL.ALIASES.TXT in one folder; the same catalog, named
// PLAIN.NCT and without an index, in another.
struct Folders {
    nocta::testing::TempDir indexed, plain;
    Folders() {
        const fs::path data = fs::path(NOCTA_SOURCE_DIR) / "data";
        fs::copy_file(data / "FULL.NCT", indexed.path() / "FULL.NCT");
        fs::copy_file(data / "FULL.ALIASES.TXT", indexed.path() / "FULL.ALIASES.TXT");
        fs::copy_file(data / "FULL.NCT", plain.path() / "PLAIN.NCT");
    }
};

Folders& Data() {
    static Folders folders;
    return folders;
}

struct BenchApp {
    nocta::testing::TestApp t;
    explicit BenchApp(bool withIndex) {
        auto& s = t.s;
        nocta::InitialiseMainWindow(t.app.mainWindow);
        nocta::FillCalendarTables(s);
        nocta::FillSolarSystemTables(s);
        t.clock.now = {2026, 12, 18, 22, 0, 0};
        nocta::ReadSystemClock(t.app.platform.clock, t.app.state.clock, t.app.state.object);
        nocta::ComputeTimes(s);
        s.observer.latitude = 50 / 57.29577957855229;
        s.script.active = true;
        const auto& dir = withIndex ? Data().indexed : Data().plain;
        s.files.appDir = dir.str();
        s.files.catalogDir = dir.str();
        s.files.catalogFileName = withIndex ? "FULL.NCT" : "PLAIN.NCT";
    }
};

// Best times in seconds, by benchmark name, to compute the ratios.
std::map<std::string, double>& Best() {
    static std::map<std::string, double> best;
    return best;
}

template <typename Search>
void Run(benchmark::State& state, bool withIndex, const std::string& pair, Search search) {
    BenchApp b(withIndex);
    search(b.t.app);  // the index read once, the catalog in the page cache
    double best = 1e9;
    long matches = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        matches = search(b.t.app);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    state.counters["matches"] = static_cast<double>(matches);
    Best()[pair + (withIndex ? "/index" : "/plain")] = best;
    auto other = Best().find(pair + (withIndex ? "/plain" : "/index"));
    if (other != Best().end()) {
        double index = withIndex ? best : other->second, plain = withIndex ? other->second : best;
        state.counters["index_over_plain"] = plain > 0 ? index / plain : 0;
    }
}

// Every match of the name, to the end of the catalog.
auto Walk(const std::string& name) {
    return [name](nocta::App& app) {
        long count = 0;
        if (nocta::StartSearch(app, name, "")) {
            ++count;
            while (nocta::NextMatch(app)) ++count;
        }
        return count;
    };
}

auto First(const std::string& name) {
    return [name](nocta::App& app) { return static_cast<long>(nocta::StartSearch(app, name, "")); };
}

#define PAIR(label, name, how)                                                                     \
    void BM_##label##_Plain(benchmark::State& state) { Run(state, false, #label, how(name)); }     \
    BENCHMARK(BM_##label##_Plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20); \
    void BM_##label##_Index(benchmark::State& state) { Run(state, true, #label, how(name)); }      \
    BENCHMARK(BM_##label##_Index)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A name the index does not know: its cost is the look-up alone.
PAIR(WalkUnknownName, "ZZZNOMATCH", Walk)
// A name the index knows, whose objects stand near the top of the file...
PAIR(WalkPinwheel, "Pinwheel", Walk)
PAIR(FirstPinwheel, "Pinwheel", First)
// ...and one whose stars stand at its end.
PAIR(WalkBetaCygni, "Beta Cygni", Walk)
PAIR(FirstBetaCygni, "Beta Cygni", First)
// A name both find by the catalog's own names.
PAIR(WalkM31, "M31", Walk)
// A wildcard the index answers with hundreds of designations.
PAIR(FirstWildcardM, "M*", First)

// Reading and sorting the index, done at the first search and when its file changes.
void BM_ReadIndex(benchmark::State& state) {
    BenchApp b(true);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        b.t.app.search.alias = nocta::AliasSearch();
        nocta::BeginAliasSearch(b.t.app, "Pinwheel");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (b.t.app.search.alias.designations.empty()) state.SkipWithError("the index did not load");
    }
}
BENCHMARK(BM_ReadIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
