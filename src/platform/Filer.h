// Whole-file reading and replacing, for files that are read or written in one
// operation. Paths are used exactly as given (the file system is case-sensitive);
// a name holding a NUL byte names no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

// True for an existing regular file (a folder, a FIFO or a device is none).
bool FileExists(const std::string& path);

// Why path names no regular file, for a message: "not found", "not a regular
// file", or the system's reason; empty when it does name one.
std::string FileProblem(const std::string& path);

// The whole file, or nothing when it is no regular file, cannot be opened or
// read or holds more than maxBytes (then error says why). Never blocks on a
// FIFO or a device.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string& error);

// Writes data to a temporary file beside path and renames it over path, so a
// failed write leaves the previous file as it was. False with error on failure
// (the first failing call's reason). Temporaries left by a save that was killed
// are removed by the next save of the same file.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error);

// Appends data to path (created when missing). False with error on failure.
bool AppendFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error);

// The write call of the two writers above; tests put a failing one in, nullptr
// puts ::write back.
using FileWriteCall = ssize_t (*)(int fd, const void* data, std::size_t n);
void SetFileWriteCall(FileWriteCall call);
