#include "devices/program_files.h"

namespace nocta {

namespace fs = std::filesystem;

bool IsExecutableFile(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    using fs::perms;
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

std::string FindOnPath(const std::string& path, const std::string& name) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t colon = path.find(':', start);
        std::string folder = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        start = colon == std::string::npos ? path.size() + 1 : colon + 1;
        if (folder.empty()) continue;
        fs::path candidate = fs::path(folder) / name;
        if (IsExecutableFile(candidate)) return candidate.string();
    }
    return "";
}

}  // namespace nocta
