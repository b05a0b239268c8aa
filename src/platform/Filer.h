// Whole-file reading and replacing, for files that are read or written in one
// operation. Paths are used exactly as given (the file system is case-sensitive).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// True for an existing file that is not a folder.
bool FileExists(const std::string& path);

// The whole file, or nothing when it cannot be opened or read or holds more
// than maxBytes (then error says why).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string& error);

// Writes data to a temporary file beside path and renames it over path, so a
// failed write leaves the previous file as it was. False with error on failure.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error);
