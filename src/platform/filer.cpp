#include "platform/Filer.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileWriteCall gWrite = ::write;

// The name as a message shows it: a NUL byte would end the line early.
std::string Shown(const std::string& path) {
    std::string s;
    for (const char c : path) {
        if (c == '\0') s += "\\0";
        else s += c;
    }
    return s;
}

std::string SystemError(const std::string& path, int err) { return Shown(path) + ": " + std::strerror(err); }

// A name the system can be given as it stands: not empty, no NUL byte (the
// system would read it only up to that byte, and so another file).
bool UsableName(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    if (path.find('\0') != std::string::npos) {
        error = Shown(path) + ": a file name cannot hold a NUL byte";
        return false;
    }
    return true;
}

// Opens a regular file and tells its status; -1 with error set for anything
// else. Non-blocking, so that opening a FIFO does not wait for a writer.
int OpenRegular(const std::string& path, int flags, struct stat& st, std::string& error) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        error = SystemError(path, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = Shown(path) + ": not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// The mask can only be read by setting it, so it is 0 for a moment, for the whole process, and
// then put back.
mode_t CurrentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// Writes all of data; false with err set to the first failure's errno, or 0
// when a write stored no byte at all (which sets no errno).
bool WriteAll(int fd, std::span<const std::uint8_t> data, int& err) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put = gWrite(fd, data.data() + done, data.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            err = errno;
            return false;
        }
        if (put == 0) {
            err = 0;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

std::string WriteError(const std::string& path, int err) {
    return err == 0 ? Shown(path) + ": the write stored no bytes" : SystemError(path, err);
}

// Temporaries of a save are named ".NAME.tmp-PID-XXXXXX" beside NAME.
std::string TempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

// Removes the temporaries of saves of base whose process no longer runs (a
// save killed between writing and renaming); those of running saves stay.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    const std::string prefix = TempPrefix(base);
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view rest = name.substr(prefix.size());
        pid_t pid = 0;
        const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (r.ec != std::errc() || pid <= 0 || pid == self) continue;
        const std::string_view tail(r.ptr, static_cast<std::size_t>(rest.data() + rest.size() - r.ptr));
        if (tail.size() != 7 || tail[0] != '-') continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// The rename is only lasting once the folder itself is on disk. The new file
// is in place either way, so a folder that cannot be synced fails nothing.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SetFileWriteCall(FileWriteCall call) { gWrite = call ? call : ::write; }

bool FileExists(const std::string& path) { return FileProblem(path).empty(); }

std::string FileProblem(const std::string& path) {
    std::string error;
    if (!UsableName(path, error)) return "not found";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? "not found" : std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    return {};
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string& error) {
    if (!UsableName(path, error)) return std::nullopt;
    struct stat st {};
    const int fd = OpenRegular(path, O_RDONLY, st, error);
    if (fd < 0) return std::nullopt;
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        error = Shown(path) + ": file too large";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = SystemError(path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        if (data.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = Shown(path) + ": file too large";
            ::close(fd);
            return std::nullopt;
        }
        data.insert(data.end(), buf, buf + got);
    }
    ::close(fd);
    return data;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error) {
    if (!UsableName(path, error)) return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    RemoveStaleTemporaries(folder, base);

    // A new file gets the usual permissions rather than mkstemp's private ones;
    // a replaced file keeps its own.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());

    std::string temp = folder + TempPrefix(base) + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = SystemError(path, errno);
        return false;
    }
    int err = 0;
    bool ok = WriteAll(fd, data, err);
    if (!ok) error = WriteError(path, err);
    if (ok && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) {
        ok = false;
        error = SystemError(path, errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = SystemError(path, errno);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = SystemError(path, errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    error.clear();
    return true;
}

bool AppendFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error) {
    if (!UsableName(path, error)) return false;
    struct stat st {};
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, st, error);
    if (fd < 0) return false;
    int err = 0;
    bool ok = WriteAll(fd, data, err);
    if (!ok) error = WriteError(path, err);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = SystemError(path, errno);
    }
    if (ok) error.clear();
    return ok;
}
