// The desktop's opener: xdg-open's exit code tells whether the desktop had a
// program for the file (a stand-in xdg-open on PATH plays the desktop).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "platform/qt/qt_platform.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"

namespace nocta::testing {
namespace {

class PathGuard {
public:
    explicit PathGuard(const std::string& path) {
        if (const char* old = std::getenv("PATH")) saved_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathGuard() {
        if (saved_)
            setenv("PATH", saved_->c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    std::optional<std::string> saved_;
};

TEST(QtOpenDocument, ReportsWhetherTheDesktopCouldOpenTheFile) {
    EnsureApplication();
    TempDir dir;
    dir.Write("MATCHES.TXT", "x\r\n");
    const std::string file = (dir.path() / "MATCHES.TXT").string();
    QtDesktop desktop;
    struct Case {
        const char* script;
        bool opened;
    };
    for (Case c : {Case{"#!/bin/sh\nexit 3\n", false},  // no program for the file type
                   Case{"#!/bin/sh\nexit 0\n", true},
                   Case{"#!/bin/sh\nexec /bin/sleep 5\n", true}}) {  // a viewer still starting counts as opened
        SCOPED_TRACE(c.script);
        auto opener = dir.Write("xdg-open", c.script);
        chmod(opener.c_str(), 0755);
        PathGuard path(dir.str());
        EXPECT_EQ(desktop.OpenDocument(file), c.opened);
    }
}

}  // namespace
}  // namespace nocta::testing
