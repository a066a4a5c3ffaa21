// The folder that holds the user's home file, catalogs, log and help pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nocta {

// NOCTA_APPDIR, else $XDG_DATA_HOME/nocta, else $HOME/.local/share/nocta.
std::string ResolveAppDir(const std::function<std::string(const std::string&)>& environment);

// Creates appDir and copies in every shipped file that is missing there (of
// those `wanted` names by their path under shippedDir, when given); the user's
// own files are never overwritten. Returns the files copied, or an error text in `error`.
std::vector<std::string> SeedAppDir(const std::string& appDir, const std::string& shippedDir, std::string& error,
                                    const std::function<bool(const std::string&)>& wanted = {});

}  // namespace nocta
