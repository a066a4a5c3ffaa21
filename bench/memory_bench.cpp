// Memory over an hour of refreshes: the main window's refresh driven 4000 times (an hour
// at 900 ms), and 8000 times to tell a leak (growth doubles) from a cache settling, on a
// clock that advances 900 ms a refresh, for a catalog object and for the Moon, the window
// rendered and painted off screen each time. Reports the heap in use
// (mallinfo2) and the resident set at the start and at the end, and their growth.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#ifdef NOCTA_HAVE_QT
#include <QApplication>
#include <QTimer>

#include "ui/MainWindow.h"
#endif

#include "actions/main_window_actions.h"
#include "actions/solar_system_list.h"
#include "bench_scene.h"
#include "offscreen_main.h"
#include "state/clock.h"
#include "state/main_window_model.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace {

using nocta::testing::TestApp;

constexpr int kWarmUp = 100;  // first-time allocations (glyph caches, text layouts) before the start reading

double HeapInUseKb() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024;
}

double ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

void Prepare(TestApp& t) {
    nocta::bench::PrepareEvening(t);
    t.app.mainWindow.solarSystemList.items = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                              "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
}

// The clock `refresh` × 900 ms after 21:30:05 on 18 December 2026 (two hours stay within the day).
nocta::LocalDateTime ClockAt(int refresh) {
    int seconds = 5 + refresh * 900 / 1000;
    return {2026, 12, 18, 21 + (30 + seconds / 60) / 60, (30 + seconds / 60) % 60, seconds % 60};
}

// Runs state.range(0) refreshes on `t` (prepared, its object chosen) and reports the memory.
void HourOfRefreshes(benchmark::State& state, TestApp& t) {
#ifdef NOCTA_HAVE_QT
    QTimer refreshTimer;
    nocta::ui::MainWindow window(t.app, refreshTimer);
    t.app.mainWindow.visible = true;
#endif
    int refresh = 0;
    auto tick = [&] {
        t.clock.now = ClockAt(refresh++);
        nocta::OnRefreshTick(t.app);
#ifdef NOCTA_HAVE_QT
        window.AfterEvent();
        QCoreApplication::processEvents();  // layout and paint, as the event loop would
#endif
    };
    for (auto _ : state) {
        refresh = 0;
        for (int i = 0; i < kWarmUp; ++i) tick();
        malloc_trim(0);
        double heapStart = HeapInUseKb(), residentStart = ResidentKb();
        for (int i = 0; i < state.range(0); ++i) tick();
        malloc_trim(0);
        double heapEnd = HeapInUseKb(), residentEnd = ResidentKb();
        state.counters["heap_start_kB"] = heapStart;
        state.counters["heap_end_kB"] = heapEnd;
        state.counters["heap_growth_kB"] = heapEnd - heapStart;
        state.counters["rss_start_kB"] = residentStart;
        state.counters["rss_end_kB"] = residentEnd;
        state.counters["rss_growth_kB"] = residentEnd - residentStart;
        benchmark::DoNotOptimize(t.app.mainWindow.timeLabel.caption);
    }
}

void BM_HourOfRefreshesCatalogObject(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    t.clock.now = ClockAt(0);
    nocta::RefreshAll(t.app);
    nocta::bench::SelectM31(t);
    HourOfRefreshes(state, t);
}
BENCHMARK(BM_HourOfRefreshesCatalogObject)->Arg(4000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HourOfRefreshesMoon(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    t.clock.now = ClockAt(0);
    nocta::RefreshAll(t.app);
    nocta::OnBodyChosen(t.app, nocta::Body::Moon);
    HourOfRefreshes(state, t);
}
BENCHMARK(BM_HourOfRefreshesMoon)->Arg(4000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nocta::bench::RunBenchmarksOffscreen(argc, argv); }
