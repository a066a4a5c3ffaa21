// CPU of one main-window refresh, and start-up to the first refresh.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "actions/catalog_record.h"
#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/solar_system_list.h"
#include "app/startup.h"
#include "bench_scene.h"
#include "offscreen_main.h"
#include "platform/qt/qt_platform.h"
#include "state/clock.h"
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
