// The program's five writers, each set up in a folder of its own so a test can
// run one in a child process, kill it, and compare the files with the content
// before and after a complete run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace nocta::testing {

// One writer: `prepare` puts the old content in place, `write` runs the writer
// once (in the child), `files` are the names whose content is checked.
struct Writer {
    std::string name;
    std::vector<std::string> files;
    std::function<void(const TempDir&, const std::string& appDir)> prepare;
    std::function<void(const std::string& appDir)> write;
    // For files the program also reads: opens them as the program's reader does.
    std::function<void(const std::string& appDir)> read = nullptr;
};

// The writers: home-file save, catalog append, log append (10,000-byte entry),
// matches file, first-start copy of the shipped files (VESTA.NCT, NOCTA.HOM).
std::vector<Writer> AllWriters(const std::string& shippedDir);

// Content of every `files` entry ("" marks a missing file with a leading NUL).
std::vector<std::string> Snapshot(const std::string& folder, const std::vector<std::string>& files);

// Names in `folder` left by writers: temporaries and undo marks.
std::vector<std::string> LeftOvers(const std::string& folder);

// What the program does at its next start in this folder.
void NextStart(const std::string& appDir, const std::string& shippedDir);

// A test folder of shipped files: VESTA.NCT and NOCTA.HOM copied from data/.
void MakeShippedFolder(const TempDir& dir);

}  // namespace nocta::testing
