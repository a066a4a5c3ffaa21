// CPU of one main-window refresh, and start-up to the first refresh.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "actions/catalog_record.h"
#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/precise_setting.h"
#include "actions/solar_system_list.h"
#include "app/startup.h"
#include "bench_scene.h"
#include "offscreen_main.h"
#include "platform/qt/qt_platform.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "ui/MainWindow.h"
#include "views/main_window.h"

namespace {

using nocta::testing::TestApp;

void Prepare(TestApp& t) {
    t.clock.now = {2026, 12, 18, 21, 30, 5};
    nocta::bench::PrepareEvening(t);
}

void BM_RefreshCatalogObject(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    nocta::bench::SelectM31(t);
    for (auto _ : state) {
        t.s.object.riseSetValid = false;
        nocta::OnRefreshTick(t.app);
        benchmark::DoNotOptimize(t.app.mainWindow.azimuthLabel.caption);
    }
}
BENCHMARK(BM_RefreshCatalogObject);

void BM_RefreshMoon(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    nocta::RefreshAll(t.app);
    nocta::OnBodyChosen(t.app, nocta::Body::Moon);
    for (auto _ : state) {
        t.s.object.riseSetValid = false;
        nocta::OnRefreshTick(t.app);
        benchmark::DoNotOptimize(t.app.mainWindow.name5Label.caption);
    }
}
BENCHMARK(BM_RefreshMoon);

// The clock one second on at each refresh, as the window sees it: the precise frame is advanced
// from the minute's full one, the body's theory interpolated; the classic rows run the same loop.
void AdvanceOneSecond(nocta::LocalDateTime& now) {
    if (++now.second < 60) return;
    now.second = 0;
    if (++now.minute < 60) return;
    now.minute = 0;
    ++now.hour;
}

void RefreshWithTheClockRunning(benchmark::State& state, nocta::Body body, bool precise) {
    TestApp t;
    Prepare(t);
    nocta::RefreshAll(t.app);
    nocta::SetPrecisePositions(t.app.state, t.app.mainWindow, precise);
    if (body == nocta::Body::None)
        nocta::bench::SelectM31(t);
    else
        nocta::OnBodyChosen(t.app, body);
    for (auto _ : state) {
        AdvanceOneSecond(t.clock.now);
        t.s.object.riseSetValid = false;
        nocta::OnRefreshTick(t.app);
        benchmark::DoNotOptimize(t.app.mainWindow.azimuthLabel.caption);
    }
}
void BM_RefreshRunningClockCatalogClassic(benchmark::State& s) {
    RefreshWithTheClockRunning(s, nocta::Body::None, false);
}
void BM_RefreshRunningClockCatalogPrecise(benchmark::State& s) {
    RefreshWithTheClockRunning(s, nocta::Body::None, true);
}
void BM_RefreshRunningClockMoonClassic(benchmark::State& s) { RefreshWithTheClockRunning(s, nocta::Body::Moon, false); }
void BM_RefreshRunningClockMoonPrecise(benchmark::State& s) { RefreshWithTheClockRunning(s, nocta::Body::Moon, true); }
void BM_RefreshRunningClockSaturnClassic(benchmark::State& s) {
    RefreshWithTheClockRunning(s, nocta::Body::Saturn, false);
}
void BM_RefreshRunningClockSaturnPrecise(benchmark::State& s) {
    RefreshWithTheClockRunning(s, nocta::Body::Saturn, true);
}
BENCHMARK(BM_RefreshRunningClockCatalogClassic);
BENCHMARK(BM_RefreshRunningClockCatalogPrecise);
BENCHMARK(BM_RefreshRunningClockMoonClassic);
BENCHMARK(BM_RefreshRunningClockMoonPrecise);
BENCHMARK(BM_RefreshRunningClockSaturnClassic);
BENCHMARK(BM_RefreshRunningClockSaturnPrecise);

#ifdef NOCTA_HAVE_QT
// In-process start-up: the windows are built, the home file is read and the first refresh has run.
void BM_StartupToFirstRefresh(benchmark::State& state) {
    nocta::testing::TempDir dir;
    {
        TestApp writer;
        writer.s.files.appDir = dir.str();
        writer.s.telescope.model = 401;
        writer.s.telescope.protocol = nocta::ScopeProtocol::Meade;
        writer.s.files.firstUseDate = 2461000;
        nocta::WriteHomeFile(writer.app);
    }
    for (auto _ : state) {
        nocta::QtPlatform platform([] { return true; });
        nocta::App app(platform.platform);
        nocta::ui::MainWindow window(app, platform.timer.Timer());
        nocta::RunStartup(app, dir.str(), "");
        window.AfterEvent();
        benchmark::DoNotOptimize(app.state.clock.julianDate);
    }
}
BENCHMARK(BM_StartupToFirstRefresh)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) { return nocta::bench::RunBenchmarksOffscreen(argc, argv); }
