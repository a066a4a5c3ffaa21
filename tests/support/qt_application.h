// One QApplication for a test program's window tests (offscreen platform).
#pragma once

#include <QApplication>

namespace nocta::testing {

inline void EnsureApplication() {
    if (QApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "nocta-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace nocta::testing
