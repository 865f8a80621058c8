// Files that come from outside the program (pictures, sounds, particle files, input
// scripts, drawn points), opened so that nothing in their place can hold the game up: the
// open does not wait (a FIFO with no writer, a device), and only a regular file is read,
// never more than its caller allows. Every refusal says why, with the system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// An open regular file; closed with the object unless taken.
class OutsideFile {
  public:
    // Opens `path` for reading without waiting and checks that it is a regular file.
    static OutsideFile open(const std::string& path);
    ~OutsideFile();
    OutsideFile(OutsideFile&& other) noexcept;
    OutsideFile& operator=(OutsideFile&& other) noexcept;
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Nothing by that name (a reason to skip it quietly where a missing file is normal).
    bool missing() const { return missing_; }
    // Why it is not open, as words that follow the file's name: "is missing", "is a FIFO,
    // not a file", "is a folder, not a file", "cannot be opened (Permission denied)".
    const std::string& error() const { return error_; }
    // Its size when opened, in bytes.
    std::uintmax_t size() const { return size_; }
    int descriptor() const { return fd_; }
    // The file as a stdio stream that now owns it; null (file closed) if none could be made.
    std::FILE* takeStream();

  private:
    OutsideFile() = default;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool missing_ = false;
    std::string error_;
};

struct OutsideFileBytes {
    std::string bytes;
    bool missing = false;
    // Empty when read; else as OutsideFile::error(), or "is larger than N bytes" or
    // "cannot be read (REASON)".
    std::string error;
    bool ok() const { return error.empty(); }
};

// The whole regular file at `path`, refused when it holds more than `maxBytes`.
OutsideFileBytes readOutsideFile(const std::string& path, std::size_t maxBytes);

// "N bytes", "N KiB", "N MiB": a limit as a person reads it.
std::string byteCount(std::uintmax_t bytes);

}  // namespace engine
