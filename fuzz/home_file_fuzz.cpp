// Home location files of any content.
#include <cstdint>
#include <string>

#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static nocta::testing::TempDir dir;
    auto t = nocta::fuzz::MakeApp();
    t->s.files.appDir = dir.str();
    dir.Write("NOCTA.HOM", std::string(reinterpret_cast<const char*>(data), size));
    nocta::ReadHomeFile(t->app);
    if (!t->s.exitRequested) nocta::RefreshAll(t->app);
    return 0;
}
