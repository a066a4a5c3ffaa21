// Files that survive a kill or a full disk: each write leaves the old content
// or the new one, never a part.
//
// Two ways, chosen per file:
// - Replacing (home file, matches file, the first copy of shipped files): the
//   new content goes to a temporary file beside the target, is synced, renamed
//   over the target and the folder is synced. A kill leaves the old file and a
//   temporary, which the next start removes.
// - Appending (catalogs, the log): before the one write of an entry, an empty
//   undo mark whose name holds the old length is made beside the file; after
//   the write is synced the mark goes. A kill leaves the mark, and the next
//   appender (or the next start) cuts the file back to that length. A full
//   disk cuts it back at once.
//
// Temporaries and marks are hidden files named "." + target + ".nocta-tmp." or
// ".nocta-undo." + boot id + "." + process id + ...; only those of processes
// that no longer run are cleaned up, so two running copies leave each other be.
//
// Writes never follow a symbolic link that leads out of the target's folder:
// a link named like a program file cannot make a save overwrite another file.
// Reads open only regular files and never wait on a FIFO or device.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocta {

// Opens `path` for reading when it is a regular file (a symlink to one is fine).
// A FIFO, device or folder is refused without blocking: -1 with errno EINVAL
// (EISDIR for a folder). The descriptor is blocking and close-on-exec.
int OpenRegularFileForReading(const std::string& path);

// The whole of a regular file; false when it is missing, not regular or unreadable.
bool ReadRegularFile(const std::string& path, std::string& bytes);

// Where a write to `path` lands: `path` itself, or, when it is a symbolic link,
// the file it names if that lies inside the same folder (or below it). Empty,
// with errno ELOOP, when the link leads out of the folder; empty with EISDIR
// or EINVAL when the target exists and is not a regular file.
std::optional<std::string> ResolveWriteTarget(const std::string& path);

// 0 when `path` (no symbolic link) is missing or could be opened for writing;
// else the errno of that open (EACCES for a file the user made read-only, EROFS).
// A rename would replace a read-only file regardless: every replacing write asks first.
int RefusesWriting(const std::string& path);

// Replaces the content of `path` (after ResolveWriteTarget) in one step: a
// temporary file in the same folder, fsync, rename, fsync of the folder. The
// new file keeps the old one's permissions (0644 for a new file). A file that
// refuses writing (RefusesWriting) is left alone. Returns 0, or the errno that
// stopped it; the old file is then untouched.
int WriteFileAtomically(const std::string& path, std::string_view bytes);

// Appends `bytes` to `path` (after ResolveWriteTarget) whole or not at all,
// creating the file when missing. When the file does not end with a line end,
// `lineEnd` goes first so the entry starts a line of its own. Other copies of
// the program append one at a time (the file is locked). A mark left by a
// killed appender is undone first. Returns 0, or the errno that stopped it; the
// file then has its old length again.
int AppendRecordDurably(const std::string& path, std::string_view bytes, std::string_view lineEnd = "\r\n");

// Copies `source` to `target` through a temporary file and a rename, so
// `target` is whole or absent. An existing target is replaced. 0 or an errno.
int CopyFileWhole(const std::string& source, const std::string& target);
// The same for a set of copies: every content is written, then all go to the
// disk together, are renamed, and each folder is synced once. 0 or an errno for each.
struct FileCopy {
    std::string source, target;
};
std::vector<int> CopyFilesWhole(const std::vector<FileCopy>& copies);

// Replaces `target` with a copy of the whole of the open file `fd` (read from
// its start), the same way as WriteFileAtomically. 0 or an errno.
int PublishCopy(int fd, const std::string& target);

// True when `target` is a regular file shorter than `source` whose bytes are
// the start of `source`, cut anywhere but right after a line feed: what an
// interrupted copy leaves. An empty file, or one a user shortened by whole
// lines, is not one.
bool IsCutCopyOf(const std::string& target, const std::string& source);

// Undoes what a killed appender of `path` left (a cut entry), so that a reader
// that calls it first never sees a fragment. Returns the number of marks undone.
int RepairInterruptedAppend(const std::string& path);

// What RecoverFolder did.
struct FolderRecovery {
    int temporariesRemoved = 0;
    int appendsUndone = 0;  // files cut back to their length before a killed append
};

// Removes the temporaries and undoes the marks that processes no longer
// running left in `folder` (not its subfolders).
FolderRecovery RecoverFolder(const std::string& folder);

// A new temporary file beside `path`, opened for writing; its name goes to
// `temporaryPath`. -1 with errno on failure. The caller renames or removes it.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath);
// A second name for the file `path`, a temporary beside it (named as
// CreateTemporaryBeside names them), in `asidePath`: replacing `path` then frees
// none of its blocks, which its later removal under that name does. 0, or an
// errno (ENOENT when there is no file, EPERM where the file system has no links).
int LinkAside(const std::string& path, std::string& asidePath);
// Syncs the folder that holds `path`; 0 or an errno.
int SyncFolderOf(const std::string& path);
// Writes all of `bytes` at the descriptor's position; 0 or an errno.
int WriteAll(int fd, std::string_view bytes);

// The errno text ("No space left on device").
std::string ErrorText(int error);

}  // namespace nocta
