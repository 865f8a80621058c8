// One small file the game keeps between runs, wherever the platform keeps such things: a
// file in a folder on the desktop, an entry of the page's local storage on the web.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class StoredFile {
  public:
    virtual ~StoredFile() = default;

    // Where it is kept, as a warning names it (a path, or a storage key).
    virtual std::string where() const = 0;

    enum class Status { Missing, Read, TooLarge, Unreadable };
    // The whole contents into `bytes` when Read; anything longer than maxBytes is not
    // read at all.
    virtual Status read(std::size_t maxBytes, std::string& bytes) = 0;
    // All or nothing: a crash or power cut mid-write keeps the old contents. False with
    // the reason in `why`.
    virtual bool write(std::string_view bytes, std::string& why) = 0;
    // Keeps the present contents as where() + ".bad" (replacing an older one) and leaves
    // the file itself missing, so that a later write cannot overwrite them.
    virtual bool setAside(std::string& why) = 0;
};

// `name` in `folder`; the folder is made when the first write needs it.
std::unique_ptr<StoredFile> fileInFolder(const std::filesystem::path& folder,
                                         const std::string& name);

// Writes through a temporary file beside `path`, flushed to the disk before it is renamed
// over `path`. On failure the temporary file is removed and `path` is untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& why);

}  // namespace engine
