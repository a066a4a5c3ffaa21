#include "app/app_dir.h"

#include <filesystem>
#include <set>

#include "storage/durable_file.h"

namespace nocta {

namespace fs = std::filesystem;

std::string ResolveAppDir(const std::function<std::string(const std::string&)>& environment) {
    std::string explicitDir = environment("NOCTA_APPDIR");
    if (!explicitDir.empty()) return explicitDir;
    std::string dataHome = environment("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome + "/nocta";
    std::string home = environment("HOME");
    if (home.empty()) home = ".";
    return home + "/.local/share/nocta";
}

std::vector<std::string> SeedAppDir(const std::string& appDir, const std::string& shippedDir, std::string& error,
                                    const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> copied;
    std::set<std::string> recovered;
    std::error_code ec;
    fs::create_directories(appDir, ec);
    if (ec || !fs::is_directory(appDir)) {
        error = "Cannot create " + appDir + ": " + ec.message();
        return copied;
    }
    RecoverFolder(appDir);
    recovered.insert((fs::path(appDir) / "").parent_path().string());
    if (shippedDir.empty() || !fs::is_directory(shippedDir, ec)) return copied;
    fs::path root(shippedDir);
    std::vector<FileCopy> copies;
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& source = it->path();
        if (!it->is_regular_file(ec)) continue;
        // Notes for developers stay out of the user's folder.
        if (source.extension() == ".md") continue;
        // The walk names every file under root: the lexical path is the relative one, with no
        // link looked up along the way.
        fs::path relative = source.lexically_relative(root);
        if (wanted && !wanted(relative.string())) continue;
        fs::path target = fs::path(appDir) / relative;
        fs::create_directories(target.parent_path(), ec);
        // Temporaries of a copy or save that was killed go first.
        if (recovered.insert(target.parent_path().string()).second) RecoverFolder(target.parent_path().string());
        // Whatever the user has under that name stays (a link too, even a broken one),
        // except what an interrupted copy left: a cut-off start of the shipped file.
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found &&
            !IsCutCopyOf(target.string(), source.string())) {
            ec.clear();
            continue;
        }
        copies.push_back({source.string(), target.string()});
        names.push_back(relative.string());
        ec.clear();
    }
    // Whole or absent: a kill or a full disk leaves no half-copied file.
    const std::vector<int> errors = CopyFilesWhole(copies);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (errors[i] == 0)
            copied.push_back(names[i]);
        else
            error = "Cannot copy " + copies[i].source + " to " + copies[i].target + ": " + ErrorText(errors[i]);
    }
    return copied;
}

}  // namespace nocta
