#include "storage/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace nocta {

namespace {

constexpr const char* kTemporaryTag = ".nocta-tmp.";
constexpr const char* kUndoTag = ".nocta-undo.";

// Keeps errno across the clean-up calls of an error path.
class SavedErrno {
public:
    SavedErrno() : value_(errno) {}
    ~SavedErrno() { errno = value_; }

private:
    int value_;
};

// Eight characters of this boot's id: marks from before a reboot are stale
// even when their process id has been reused.
const std::string& BootTag() {
    static const std::string tag = [] {
        std::string id;
        int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[64];
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            ::close(fd);
            for (ssize_t i = 0; i < got && id.size() < 8; ++i)
                if (std::isxdigit(static_cast<unsigned char>(buffer[i]))) id += buffer[i];
        }
        return id.empty() ? std::string("0") : id;
    }();
    return tag;
}

struct SplitPath {
    std::string folder;  // "." when the path has none
    std::string name;
};

SplitPath Split(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder == ".") return name;
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string OwnerTag() { return BootTag() + "." + std::to_string(::getpid()); }

std::string UndoMarkPath(const std::string& path, const std::string& oldLength) {
    auto [folder, name] = Split(path);
    return Join(folder, "." + name + kUndoTag + OwnerTag() + "." + oldLength);
}

// A hidden helper file of ours: "." + target + tag + boot + "." + pid + "." + rest.
struct HelperName {
    std::string target, boot, rest;
    pid_t pid = 0;
};

std::optional<HelperName> ParseHelperName(const std::string& name, const char* tag) {
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    auto at = name.rfind(tag);
    if (at == std::string::npos || at < 2) return std::nullopt;
    HelperName h;
    h.target = name.substr(1, at - 1);
    std::string tail = name.substr(at + std::strlen(tag));
    auto dot1 = tail.find('.');
    if (dot1 == std::string::npos) return std::nullopt;
    auto dot2 = tail.find('.', dot1 + 1);
    if (dot2 == std::string::npos) return std::nullopt;
    h.boot = tail.substr(0, dot1);
    std::string pid = tail.substr(dot1 + 1, dot2 - dot1 - 1);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) return std::nullopt;
    h.pid = static_cast<pid_t>(std::stol(pid));
    h.rest = tail.substr(dot2 + 1);
    return h;
}

// The process that made a helper file is gone (or ran before this boot).
bool OwnerGone(const HelperName& h, bool selfCounts) {
    if (h.boot != BootTag()) return true;
    if (h.pid == ::getpid()) return selfCounts;
    return ::kill(h.pid, 0) != 0 && errno == ESRCH;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// Cuts the file back as a killed appender's mark says. `fd` is the target, locked,
// or -1 to open (and lock) it here. Returns true when the mark said the file was new.
bool UndoOneMark(const std::string& path, const std::string& markPath, const HelperName& h, int fd) {
    bool isNew = h.rest == "new";
    long long oldLength = 0;
    if (!isNew) {
        if (h.rest.empty() || h.rest.find_first_not_of("0123456789") != std::string::npos || h.rest.size() > 18) {
            ::unlink(markPath.c_str());  // not ours to understand
            return false;
        }
        oldLength = std::stoll(h.rest);
    }
    bool ownFd = fd < 0;
    if (ownFd) {
        fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            fd = -1;
        }
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > oldLength) {
            if (::ftruncate(fd, oldLength) == 0) ::fsync(fd);
        }
        // A file the killed appender created is removed again; one we hold open is only emptied.
        if (isNew && ownFd) ::unlink(path.c_str());
        if (ownFd) ::close(fd);
    }
    ::unlink(markPath.c_str());
    SyncFolderOf(path);
    return isNew;
}

// Undoes the marks of killed appenders of `path`; true when one said the file was new.
bool UndoStaleMarks(const std::string& path, int lockedFd, int* undone = nullptr) {
    auto [folder, name] = Split(path);
    bool wasNew = false;
    for (const auto& entry : FolderEntries(folder)) {
        auto h = ParseHelperName(entry, kUndoTag);
        if (!h || h->target != name || !OwnerGone(*h, true)) continue;
        wasNew = UndoOneMark(path, Join(folder, entry), *h, lockedFd) || wasNew;
        if (undone) ++*undone;
    }
    return wasNew;
}

int MakeMark(const std::string& markPath) {
    int fd = ::open(markPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    return SyncFolderOf(markPath);
}

// Copies the whole of an open file (from its start) to `fd`.
int CopyContent(int from, int to) {
    off_t offset = 0;
#if defined(__linux__)
    // The kernel copies the bytes itself (or shares the blocks); a file system
    // that cannot takes the copy through a buffer below.
    for (;;) {
        ssize_t copied = ::copy_file_range(from, &offset, to, nullptr, std::size_t{1} << 30, 0);
        if (copied > 0) continue;
        if (copied == 0) return 0;
        if (errno == EINTR) continue;
        if (offset != 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP &&
                            errno != EBADF && errno != EPERM))
            return errno;
        break;
    }
#endif
    std::vector<char> buffer(std::size_t{256} * 1024);
    for (;;) {
        ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        if (int e = WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return e;
        offset += got;
    }
}

}  // namespace

int RefusesWriting(const std::string& path) {
    // Opened without truncating and closed at once: the file stays as it is.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == ENOENT ? 0 : errno;
}

namespace {

// The permissions a replacement gets: the old file's, or 0644 less the umask.
mode_t ModeFor(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// Fills a new temporary beside `target` through `fill`, then renames it over `target`.
template <typename Fill>
int ReplaceThrough(const std::string& target, mode_t mode, Fill fill) {
    if (int e = RefusesWriting(target)) return e;
    std::string temporary;
    int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) return errno;
    int e = fill(fd);
    if (!e && ::fchmod(fd, mode) != 0) e = errno;
    if (!e && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && !e) e = errno;
    if (!e && ::rename(temporary.c_str(), target.c_str()) != 0) e = errno;
    if (e) {
        ::unlink(temporary.c_str());
        return e;
    }
    return SyncFolderOf(target);
}

}  // namespace

std::string ErrorText(int error) { return std::strerror(error); }

int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return errno;
        if (wrote == 0) return ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int SyncFolderOf(const std::string& path) {
    int fd = ::open(Split(path).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    return (e == EINVAL || e == EROFS) ? 0 : e;
}

namespace {

// Names for temporaries beside `path` until `make` takes one (true) or fails
// other than with EEXIST (false); errno tells.
template <typename Make>
bool NameTemporaryBeside(const std::string& path, std::string& temporaryPath, Make make) {
    static std::atomic<unsigned> counter{0};
    static std::mt19937 random{std::random_device{}()};
    auto [folder, name] = Split(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = Join(folder, "." + name + kTemporaryTag + OwnerTag() + "." + std::to_string(counter++) + "x" +
                                         std::to_string(random() % 100000));
        if (make(temporaryPath)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    int fd = -1;
    NameTemporaryBeside(path, temporaryPath, [&fd](const std::string& name) {
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return fd >= 0;
    });
    return fd;
}

int LinkAside(const std::string& path, std::string& asidePath) {
    if (NameTemporaryBeside(path, asidePath,
                            [&path](const std::string& name) { return ::link(path.c_str(), name.c_str()) == 0; }))
        return 0;
    const int e = errno;
    asidePath.clear();
    return e == 0 ? EEXIST : e;
}

int OpenRegularFileForReading(const std::string& path) {
    struct stat info {};
    // Decided before opening: opening a device can already do something (a serial
    // line raises its control lines), and opening a FIFO waits for a writer.
    if (::stat(path.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // swapped since the check
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& bytes) {
    int fd = OpenRegularFileForReading(path);
    if (fd < 0) return false;
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            SavedErrno keep;
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

std::optional<std::string> ResolveWriteTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return path;
        return std::nullopt;
    }
    std::string resolved = path;
    if (S_ISLNK(info.st_mode)) {
        std::error_code ec;
        fs::path folder = fs::weakly_canonical(fs::absolute(Split(path).folder, ec), ec);
        if (ec) return std::nullopt;
        // Link by link, so a link to a file not made yet resolves too.
        fs::path target = fs::absolute(path, ec);
        for (int hops = 0;; ++hops) {
            struct stat hop {};
            if (::lstat(target.c_str(), &hop) != 0 || !S_ISLNK(hop.st_mode)) break;
            if (hops == 40) {
                errno = ELOOP;
                return std::nullopt;
            }
            fs::path next = fs::read_symlink(target, ec);
            if (ec) return std::nullopt;
            target = fs::weakly_canonical(next.is_absolute() ? next : target.parent_path() / next, ec);
            if (ec) return std::nullopt;
        }
        std::string inside = folder.string();
        if (inside.empty() || inside.back() != '/') inside += '/';
        if (target.string().compare(0, inside.size(), inside) != 0) {
            errno = ELOOP;
            return std::nullopt;
        }
        resolved = target.string();
        if (::stat(resolved.c_str(), &info) != 0) {
            if (errno == ENOENT) return resolved;  // a link to a file not made yet, inside the folder
            return std::nullopt;
        }
    }
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return std::nullopt;
    }
    return resolved;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return ReplaceThrough(path, ModeFor(path), [&](int fd) { return WriteAll(fd, bytes); });
}

int AppendRecordDurably(const std::string& path, std::string_view bytes, std::string_view lineEnd) {
    bool created = false;
    std::string mark;
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) return errno;
        UndoStaleMarks(path, -1);
        // The mark comes first: a kill before the entry is whole leaves no empty file behind.
        mark = UndoMarkPath(path, "new");
        if (int e = MakeMark(mark)) return e;
        fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            SavedErrno keep;
            int e = errno;
            ::unlink(mark.c_str());
            return e;
        }
        created = true;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    ::flock(fd, LOCK_EX);
    if (!created && UndoStaleMarks(path, fd)) created = true;

    ::fstat(fd, &info);
    const off_t oldLength = info.st_size;
    std::string entry;
    if (oldLength > 0 && !lineEnd.empty()) {
        char last = 0;
        if (::pread(fd, &last, 1, oldLength - 1) == 1 && last != '\n' && last != '\r') entry.append(lineEnd);
    }
    entry.append(bytes);

    int e = 0;
    if (mark.empty()) {
        mark = UndoMarkPath(path, created ? std::string("new") : std::to_string(static_cast<long long>(oldLength)));
        e = MakeMark(mark);
        if (e) mark.clear();
    }
    // One write call: a reader sees the entry or nothing of it, unless a kill
    // or a full disk cuts it, which the mark repairs.
    if (!e) e = WriteAll(fd, entry);
    if (!e && ::fsync(fd) != 0) e = errno;
    if (e && !mark.empty()) {
        if (::ftruncate(fd, oldLength) == 0) ::fsync(fd);
        if (created) ::unlink(path.c_str());
    }
    if (!mark.empty()) {
        ::unlink(mark.c_str());
        SyncFolderOf(path);
    }
    ::close(fd);
    return e;
}

int CopyFileWhole(const std::string& source, const std::string& target) {
    return CopyFilesWhole({{source, target}}).front();
}

std::vector<int> CopyFilesWhole(const std::vector<FileCopy>& copies) {
    struct Copy {
        std::string temporary;
        int fd = -1;
        int error = 0;
    };
    std::vector<Copy> made(copies.size());
    auto fail = [](Copy& copy, int error) {
        if (copy.fd >= 0) ::close(copy.fd), ::unlink(copy.temporary.c_str());
        copy.fd = -1;
        copy.error = error;
    };
    for (std::size_t i = 0; i < copies.size(); ++i) {
        Copy& copy = made[i];
        int from = OpenRegularFileForReading(copies[i].source);
        if (from < 0) {
            copy.error = errno;
            continue;
        }
        struct stat info {};
        ::fstat(from, &info);
        // The user may edit the copy, whatever the shipped file allows.
        const mode_t mode = (info.st_mode & 0777) | S_IWUSR | S_IRUSR;
        copy.fd = CreateTemporaryBeside(copies[i].target, copy.temporary);
        int e = copy.fd < 0 ? errno : CopyContent(from, copy.fd);
        if (!e && ::fchmod(copy.fd, mode) != 0) e = errno;
        ::close(from);
        if (e) fail(copy, e);
    }
#if defined(__linux__)
    // All start for the disk at once, so that the first sync commits them together.
    for (Copy& copy : made)
        if (copy.fd >= 0) ::sync_file_range(copy.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    // Every copy on the disk before any is renamed: then each name is the whole file or the old one.
    for (Copy& copy : made) {
        if (copy.fd < 0) continue;
        int e = ::fsync(copy.fd) == 0 ? 0 : errno;
        if (::close(copy.fd) != 0 && !e) e = errno;
        copy.fd = -1;
        if (e) ::unlink(copy.temporary.c_str()), copy.error = e;
    }
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        Copy& copy = made[i];
        if (copy.error || copy.temporary.empty()) continue;
        if (::rename(copy.temporary.c_str(), copies[i].target.c_str()) != 0) {
            copy.error = errno;
            ::unlink(copy.temporary.c_str());
            continue;
        }
        const std::string folder = Split(copies[i].target).folder;
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    for (const std::string& folder : folders) {
        const int e = SyncFolderOf(Join(folder, "."));
        if (e == 0) continue;
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (!made[i].error && Split(copies[i].target).folder == folder) made[i].error = e;
    }
    std::vector<int> errors;
    errors.reserve(made.size());
    for (const Copy& copy : made) errors.push_back(copy.error);
    return errors;
}

int PublishCopy(int fd, const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return ReplaceThrough(target, ModeFor(target), [&](int to) { return CopyContent(fd, to); });
}

bool IsCutCopyOf(const std::string& target, const std::string& source) {
    struct stat t {
    }, s{};
    if (::lstat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) return false;
    if (::stat(source.c_str(), &s) != 0 || !S_ISREG(s.st_mode) || t.st_size >= s.st_size) return false;
    std::string cut, shipped;
    if (!ReadRegularFile(target, cut) || !ReadRegularFile(source, shipped)) return false;
    if (cut.size() >= shipped.size() || shipped.compare(0, cut.size(), cut) != 0) return false;
    return !cut.empty() && cut.back() != '\n';
}

int RepairInterruptedAppend(const std::string& path) {
    int undone = 0;
    UndoStaleMarks(path, -1, &undone);
    return undone;
}

FolderRecovery RecoverFolder(const std::string& folder) {
    FolderRecovery done;
    const std::string base = folder.empty() ? std::string(".") : folder;
    for (const auto& entry : FolderEntries(base)) {
        if (auto h = ParseHelperName(entry, kTemporaryTag)) {
            if (OwnerGone(*h, false) && ::unlink(Join(base, entry).c_str()) == 0) ++done.temporariesRemoved;
        } else if (auto u = ParseHelperName(entry, kUndoTag)) {
            if (!OwnerGone(*u, false)) continue;
            UndoOneMark(Join(base, u->target), Join(base, entry), *u, -1);
            ++done.appendsUndone;
        }
    }
    return done;
}

}  // namespace nocta
