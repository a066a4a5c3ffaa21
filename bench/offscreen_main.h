// main() of a benchmark whose windows are drawn off screen.
#pragma once

#include <benchmark/benchmark.h>

#ifdef NOCTA_HAVE_QT
#include <QApplication>
#endif

namespace nocta::bench {

inline int RunBenchmarksOffscreen(int argc, char** argv) {
#ifdef NOCTA_HAVE_QT
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace nocta::bench
