// The non-blocking open, the kind check and the bounded read.
#include "engine/base/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// The last wording must go on starting with "not": open() tests for that prefix when it builds the
// message.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

std::string withReason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

}  // namespace

OutsideFile OutsideFile::open(const std::string& path) {
    OutsideFile file;
    // O_NONBLOCK: a FIFO opens at once even without a writer, and so does a device that
    // would wait for a carrier; neither is read, as the check below refuses them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENOENT also covers a path whose parent folder does not exist. Other failures, such as denied
    // permission, keep missing_ false and carry the system's reason.
    if (fd < 0) {
        file.missing_ = errno == ENOENT;
        file.error_ = file.missing_ ? "is missing" : withReason("cannot be opened", errno);
        return file;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the kind and size belong to the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0) {
        // The text is built before the close, which may overwrite errno.
        file.error_ = withReason("cannot be opened", errno);
        ::close(fd);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        const std::string kind = kindOf(status.st_mode);
        // Gives "is a folder, not a file", but plain "is not a regular file" for the fallback,
        // which already says so.
        file.error_ = kind.starts_with("not") ? "is " + kind : "is " + kind + ", not a file";
        ::close(fd);
        return file;
    }
    // Reads of a regular file never wait anyway; cleared so that stdio sees a plain file.
    const int flags = ::fcntl(fd, F_GETFL);
    // On failure flags is -1, and masking that would set nearly every flag, so the mode is then
    // left alone.
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    // Set only once every check has passed: until here fd_ is -1, so the early returns close the
    // descriptor themselves.
    file.fd_ = fd;
    file.size_ = static_cast<std::uintmax_t>(status.st_size);
    return file;
}

OutsideFile::~OutsideFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

OutsideFile::OutsideFile(OutsideFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      missing_(other.missing_),
      error_(std::move(other.error_)) {}

OutsideFile& OutsideFile::operator=(OutsideFile&& other) noexcept {
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        missing_ = other.missing_;
        error_ = std::move(other.error_);
    }
    return *this;
}

std::FILE* OutsideFile::takeStream() {
    if (fd_ < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd_, "rb");
    if (stream == nullptr) {
        ::close(fd_);
    }
    // On success the stream owns the descriptor, on failure it is already closed; either way the
    // destructor must not close it again.
    fd_ = -1;
    return stream;
}

OutsideFileBytes readOutsideFile(const std::string& path, std::size_t maxBytes) {
    OutsideFileBytes result;
    OutsideFile file = OutsideFile::open(path);
    if (!file.ok()) {
        result.missing = file.missing();
        result.error = file.error();
        return result;
    }
    const std::string tooLarge = "is larger than " + byteCount(maxBytes);
    if (file.size() > maxBytes) {
        result.error = tooLarge;
        return result;
    }
    try {
        result.bytes.reserve(static_cast<std::size_t>(file.size()));
        // Read to the end, not to the size seen at the open: the file may have grown.
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(file.descriptor(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                result.error = withReason("cannot be read", errno);
                break;
            }
            if (n == 0) {
                break;
            }
            // Tested before appending, so bytes never exceeds the limit: with 100000 allowed,
            // 65536 held and 40000 just read, the sum 105536 is refused. Exactly maxBytes passes.
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                result.error = tooLarge;
                break;
            }
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (const std::exception&) {  // bad_alloc
        result.error = "cannot be read (out of memory)";
    }
    // A failure partway leaves no partial content behind.
    if (!result.ok()) {
        result.bytes.clear();
    }
    return result;
}

// Only exact multiples get the larger unit, so nothing is rounded: 65536 gives "64 KiB", 1536
// stays "1536 bytes".
std::string byteCount(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace engine
