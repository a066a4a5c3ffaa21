#include "platform/posix/posix_desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace nocta {

namespace fs = std::filesystem;

std::string GetEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string XdgDesktopFolder() {
    std::string home = GetEnvironment("HOME");
    std::string config = GetEnvironment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_DESKTOP_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value.replace(0, 5, home);
        if (!value.empty()) return value;
    }
    if (home.empty()) return "";
    return home + "/Desktop";
}

bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingDirectory) {
    std::vector<std::string> argvStore;
    argvStore.push_back(program);
    argvStore.insert(argvStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(argvStore.size() + 1);
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child gets its own process group so it outlives a closed terminal of ours.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return false;
    // Reap the child when it ends; we never wait on it.
    signal(SIGCHLD, SIG_IGN);
    return true;
}

std::string ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path().string();
    return exe.parent_path().string();
}

std::string ShippedDataDirectory() {
    fs::path exeDir = ExecutableDirectory();
    fs::path installed = exeDir.parent_path() / "share" / "nocta";
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return installed.string();
    if (fs::is_directory(NOCTA_SOURCE_DATA_DIR, ec)) return NOCTA_SOURCE_DATA_DIR;
    return NOCTA_INSTALLED_DATA_DIR;
}

std::string LauncherIcon() {
    const fs::path share = fs::path(ExecutableDirectory()).parent_path() / "share";
    const fs::path installed = share / "icons" / "hicolor" / "scalable" / "apps" / "nocta.svg";
    std::error_code ec;
    if (fs::is_regular_file(installed, ec)) {
        std::string dirs = GetEnvironment("XDG_DATA_DIRS");
        if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
        const fs::path canonicalShare = fs::weakly_canonical(share, ec);
        for (std::size_t start = 0; start <= dirs.size();) {
            std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string dir = dirs.substr(start, end - start);
            if (!dir.empty() && fs::weakly_canonical(dir, ec) == canonicalShare) return "nocta";
            start = end + 1;
        }
        return installed.string();
    }
    // From a build folder: the icon beside the source tree's shipped files.
    const fs::path source = fs::path(NOCTA_SOURCE_DATA_DIR).parent_path() / "packaging" / "nocta.svg";
    if (fs::is_regular_file(source, ec)) return source.string();
    return "";
}

}  // namespace nocta
