#include "state/catalog_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nocta {

bool CatalogReader::Open(const std::string& path) {
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    if (buffer_.empty()) buffer_.resize(256 * 1024);
    pos_ = end_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    return true;
}

void CatalogReader::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pos_ = end_ = 0;
    eof_ = true;
}

bool CatalogReader::Fill() {
    if (fd_ < 0 || eof_) return false;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        // End of file or a read error (file truncated or its disk gone): the catalog ends here.
        eof_ = true;
        pos_ = end_ = 0;
        return false;
    }
}

bool CatalogReader::ReadLine(std::string& line, std::size_t keep) {
    std::string_view view;
    if (!ReadLineView(view, keep)) return false;
    line.assign(view);
    return true;
}

bool CatalogReader::ReadLineView(std::string_view& line, std::size_t keep) {
    if (fd_ < 0) return false;
    if (pos_ == end_ && !Fill()) return false;
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (buffer_[pos_] == '\n') {
            ++pos_;
            if (pos_ == end_ && !Fill()) return false;
        }
    }
    bool carried = false;
    for (;;) {
        const char* start = buffer_.data() + pos_;
        std::size_t available = end_ - pos_;
        // The line ends at the first LF or CR.
        const char* stop = static_cast<const char*>(std::memchr(start, '\n', available));
        std::size_t scan = stop ? static_cast<std::size_t>(stop - start) : available;
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', scan));
        if (cr) {
            stop = cr;
            scan = static_cast<std::size_t>(cr - start);
        }
        if (stop && !carried) {
            line = std::string_view(start, std::min(scan, keep));
        } else {
            if (!carried) carry_.clear();
            carried = true;
            if (carry_.size() < keep) carry_.append(start, std::min(scan, keep - carry_.size()));
            line = carry_;
        }
        if (stop) {
            pos_ += scan + 1;
            if (*stop == '\r') {
                if (pos_ < end_) {
                    if (buffer_[pos_] == '\n') ++pos_;
                } else {
                    skipLineFeed_ = true;
                }
            }
            return true;
        }
        pos_ = end_;
        if (!Fill()) return true;  // last line without a line end
    }
}

bool MatchesWriter::Create(const std::string& path) {
    Close();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    fd_ = fd;
    return true;
}

void MatchesWriter::Flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && done < pending_.size()) {
        ssize_t wrote = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;  // disk full: the report is incomplete, the search goes on
        done += static_cast<std::size_t>(wrote);
    }
    pending_.clear();
}

void MatchesWriter::Close() {
    Flush();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void MatchesWriter::WriteLine(std::string_view text) {
    if (fd_ < 0) return;
    pending_.append(text);
    pending_.append("\r\n");
    if (pending_.size() >= 64 * 1024) Flush();
}

}  // namespace nocta
