// Files in a folder, written atomically with POSIX calls (the rename is what makes the
// new contents appear whole or not at all).
#include "engine/storage/stored_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string reasonOf(int error) {
    return std::strerror(error);
}

// Returns true once the whole view has been written. One write may take fewer bytes than offered:
// with 10 bytes and 4 taken, the view shrinks to the last 6 and the loop goes on. Empty input
// succeeds without a call. On false, errno still belongs to the failed write, and
// writeFileAtomically reports it.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are offered
            // again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

class FolderFile final : public StoredFile {
  public:
    // The path is built from the member, as the parameter has been moved from by then; folder_
    // must therefore stay declared before path_.
    FolderFile(fs::path folder, const std::string& name)
        : folder_(std::move(folder)), path_(folder_ / name) {}

    std::string where() const override { return path_.string(); }

    Status read(std::size_t maxBytes, std::string& bytes) override {
        std::error_code ec;
        const fs::file_status status = fs::status(path_, ec);
        // A folder that does not exist (or is a file) holds no record yet; a write will say
        // whether it can be made.
        if (status.type() == fs::file_type::not_found ||
            ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
            return Status::Missing;
        }
        if (ec) {
            return Status::Unreadable;
        }
        if (status.type() != fs::file_type::regular) {
            return Status::Unreadable;
        }
        const auto size = fs::file_size(path_, ec);
        if (ec) {
            return Status::Unreadable;
        }
        // Checked before the buffer is sized, so an oversized file costs no memory. A file of
        // exactly maxBytes is still read.
        if (size > maxBytes) {
            return Status::TooLarge;
        }
        std::ifstream in(path_, std::ios::binary);
        // From here on the caller's string is overwritten even if the read fails, so its contents
        // count only with Status::Read. An empty file gives Read and an empty string; one that
        // shrank since it was measured gives Unreadable.
        bytes.assign(static_cast<std::size_t>(size), '\0');
        if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
            return Status::Unreadable;
        }
        return Status::Read;
    }

    bool write(std::string_view bytes, std::string& why) override {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (ec) {
            why = "cannot make the folder " + folder_.string() + ": " + ec.message();
            return false;
        }
        return writeFileAtomically(path_, bytes, why);
    }

    bool setAside(std::string& why) override {
        std::error_code ec;
        fs::rename(path_, fs::path(path_.string() + ".bad"), ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        return true;
    }

  private:
    fs::path folder_;
    fs::path path_;
};

}  // namespace

std::unique_ptr<StoredFile> fileInFolder(const fs::path& folder, const std::string& name) {
    return std::make_unique<FolderFile>(folder, name);
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string& why) {
    // Beside the file, so that the rename stays within one file system.
    const std::string temporary = path.string() + ".new";
    // A temporary file left by an interrupted run is emptied and used again.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + temporary + ": " + reasonOf(errno);
        return false;
    }
    // The flush comes before the rename, or a power cut could leave the final name on contents
    // that never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once because close and unlink may change errno; it is used only when something
    // failed.
    int error = errno;
    // A failed close counts as a failed write, but an earlier error keeps its place as the reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        why = "cannot write " + path.string() + ": " + reasonOf(error);
    }
    return ok;
}

}  // namespace engine
