// A search through a catalog of 1,000,000 records against `grep -c` over the
// same file in the same run: one search that matches nothing, and the Save
// Matches walk of a "*" search that matches every record. The event pump is a
// no-op here. Each search benchmark reports grep's time and its ratio to it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "actions/best_of.h"
#include "actions/precise_setting.h"
#include "actions/search.h"
#include "bench_scene.h"
#include "generated_catalog.h"
#include "support/fake_platform.h"

#if NOCTA_HAVE_QT
#include <QApplication>
#include "platform/qt/qt_platform.h"
#include "state/search_state.h"
#endif

extern char** environ;

namespace {

constexpr int kRecords = 1000000;

// The catalog, written once per run into a temporary folder; with
// NOCTA_BENCH_CATALOG set, a copy of that file instead (the shipped FULL.NCT).
struct BenchCatalog {
    nocta::testing::TempDir dir;
    std::string path;
    long lines = kRecords + 1;
    BenchCatalog() {
        path = dir.str() + "/BENCH.NCT";
        if (const char* given = std::getenv("NOCTA_BENCH_CATALOG")) {
            std::ifstream in(given, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(path, std::ios::binary) << bytes;
            lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')) +
                    1;  // as the generated one, its end too
            return;
        }
        nocta::bench::WriteGeneratedCatalog(path, kRecords, {"NGC ", "UGC ", "galaxy", "PGC "});
    }
};

BenchCatalog& Catalog() {
    static BenchCatalog catalog;
    return catalog;
}

// Wall time of `grep -c pattern file`, the best of a few runs (file in the page cache).
double GrepSeconds(const std::string& pattern, const std::string& file) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::string p = pattern, f = file;
        char grep[] = "grep", count[] = "-c";
        char* argv[] = {grep, count, p.data(), f.data(), nullptr};
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ) != 0) return 0;
        int status = 0;
        waitpid(pid, &status, 0);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        posix_spawn_file_actions_destroy(&actions);
        best = std::min(best, seconds);
    }
    return best;
}

// The program's own event pump when Qt is built (offscreen): it lets events run
// by elapsed time, as the running program does.
#if NOCTA_HAVE_QT
QApplication& Qt() {
    static int argc = 1;
    static char name[] = "search_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}
#endif

struct BenchApp {
    nocta::testing::TestApp t;
#if NOCTA_HAVE_QT
    nocta::QtEventPump pump;
    nocta::Platform platform{t.clock, t.dialogs, t.desktop, pump, t.timer, t.colours};
    nocta::App app{platform};
#else
    nocta::App& app = t.app;
#endif
    BenchApp() {
#if NOCTA_HAVE_QT
        Qt();
#endif
        nocta::bench::PrepareCatalogSearch(t, app, Catalog().dir.str(), "BENCH.NCT");
    }
};

void Report(benchmark::State& state, double searchSeconds, double grepSeconds) {
    state.counters["grep_ms"] = grepSeconds * 1000;
    state.counters["ratio_to_grep"] = grepSeconds > 0 ? searchSeconds / grepSeconds : 0;
}

void BM_GrepCountNoMatch(benchmark::State& state) {
    const std::string& file = Catalog().path;
    for (auto _ : state) state.SetIterationTime(GrepSeconds("ZZZNOMATCH", file));
}
BENCHMARK(BM_GrepCountNoMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchNoMatch(benchmark::State& state) {
    BenchApp b;
    double grep = GrepSeconds("ZZZNOMATCH", Catalog().path);
    double best = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool found = nocta::StartSearch(b.app, "ZZZNOMATCH", "");
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
        benchmark::DoNotOptimize(found);
        if (b.app.state.search.linesScanned != Catalog().lines)
            state.SkipWithError(("the search read " + std::to_string(b.app.state.search.linesScanned) + " of " +
                                 std::to_string(Catalog().lines) + " lines")
                                    .c_str());
        b.t.dialogs.messagesShown.clear();
    }
    Report(state, best, grep);
}
BENCHMARK(BM_SearchNoMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// "*" then Save Matches: every record is found, loaded, stored and written to MATCHES.TXT.
void SearchEveryRecordSaveMatches(benchmark::State& state, bool precise) {
    BenchApp b;
    if (precise) nocta::SetPrecisePositions(b.app.state, b.app.mainWindow, true);
    double grep = GrepSeconds("ZZZNOMATCH", Catalog().path);
    double best = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        nocta::StartSearch(b.app, "*", "");
        nocta::OnSaveMatches(b.app);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
        if (b.app.state.search.savedMatchCount < 32767) state.SkipWithError("the walk stopped early");
        b.t.dialogs.messagesShown.clear();
    }
    Report(state, best, grep);
}

void BM_SearchEveryRecordSaveMatches(benchmark::State& state) { SearchEveryRecordSaveMatches(state, false); }
BENCHMARK(BM_SearchEveryRecordSaveMatches)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The same walk with precise positions: one frame for the walk, each record's apparent place.
void BM_SearchEveryRecordSaveMatchesPrecise(benchmark::State& state) { SearchEveryRecordSaveMatches(state, true); }
BENCHMARK(BM_SearchEveryRecordSaveMatchesPrecise)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
