#include "app/app_dir.h"

#include <filesystem>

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

std::vector<std::string> SeedAppDir(const std::string& appDir, const std::string& shippedDir, std::string& error) {
    std::vector<std::string> copied;
    std::error_code ec;
    fs::create_directories(appDir, ec);
    if (ec || !fs::is_directory(appDir)) {
        error = "Cannot create " + appDir + ": " + ec.message();
        return copied;
    }
    if (shippedDir.empty() || !fs::is_directory(shippedDir, ec)) return copied;
    fs::path root(shippedDir);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& source = it->path();
        if (!it->is_regular_file(ec)) continue;
        // Notes for developers stay out of the user's folder.
        if (source.extension() == ".md") continue;
        fs::path relative = fs::relative(source, root, ec);
        fs::path target = fs::path(appDir) / relative;
        if (fs::exists(target, ec)) continue;
        fs::create_directories(target.parent_path(), ec);
        // copy_options::none refuses to overwrite, so a file created meanwhile survives.
        if (fs::copy_file(source, target, fs::copy_options::none, ec)) copied.push_back(relative.string());
        else if (ec) error = "Cannot copy " + source.string() + " to " + target.string() + ": " + ec.message();
        ec.clear();
    }
    return copied;
}

}  // namespace nocta
