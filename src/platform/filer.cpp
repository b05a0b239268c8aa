/*
 * Reads and replaces whole files through POSIX calls, reporting failures as a text made from the
 * path and errno. ReplaceFile builds the new contents completely in a temporary file before the
 * old name is touched.
 */
#include "platform/Filer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }

// The mask can only be read by setting it, so it is 0 for a moment, for the whole process, and
// then put back.
mode_t CurrentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError(path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            // The text is built before close, which may itself change errno.
            error = SystemError(path);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        // Checked before appending, so data never exceeds maxBytes; a file of exactly that size is
        // accepted.
        if (data.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = path + ": file too large";
            ::close(fd);
            return std::nullopt;
        }
        data.insert(data.end(), buf, buf + got);
    }
    ::close(fd);
    return data;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // "a/b.KU2" gives "a/.b.KU2.XXXXXX", whose X's mkstemp fills in. It must be the same folder,
    // because rename cannot move a file to another file system.
    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = SystemError(path);
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    // write may take only part of the data, so the loop goes on from done.
    while (ok && done < data.size()) {
        const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) ok = false;
        else done += static_cast<std::size_t>(put);
    }
    // A new file gets the usual permissions rather than mkstemp's private ones;
    // a replaced file keeps its own.
    struct stat st {};
    // With a umask of 022 a new file gets 0666 & ~022 = 0644.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (ok && ::fchmod(fd, mode) != 0) ok = false;
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (ok) error.clear();
    if (!ok) error = SystemError(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = SystemError(path);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = SystemError(path);
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}
