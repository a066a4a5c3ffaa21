// Finding programs the way a shell would, without a shell.
#pragma once

#include <filesystem>
#include <string>

namespace nocta {

// A regular file that someone may execute.
bool IsExecutableFile(const std::filesystem::path& path);

// The first executable `name` in the folders of a PATH text; "" when none.
// Empty entries (the working folder) are not searched.
std::string FindOnPath(const std::string& path, const std::string& name);

}  // namespace nocta
