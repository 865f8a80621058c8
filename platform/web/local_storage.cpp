// Local storage through the page's script: one setItem replaces an entry whole, so a
// write is atomic as the stored file promises.
#include "platform/web/local_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// clang-format off
// The entry's text (malloc'ed, the caller frees it), or null when there is none or the
// storage cannot be used; *size is -1 for an entry longer than `limit`.
EM_JS(char*, carewynd_storage_get, (const char* key, int limit, int* size), {
    let text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return 0; }
    if (text === null) return 0;
    const bytes = lengthBytesUTF8(text);
    if (bytes > limit) { HEAP32[size >> 2] = -1; return 0; }
    HEAP32[size >> 2] = bytes;
    const out = _malloc(bytes + 1);
    stringToUTF8(text, out, bytes + 1);
    return out;
});
// 0 when stored, else the browser's reason is printed on the console.
EM_JS(int, carewynd_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        console.warn(`local storage refused ${UTF8ToString(key)}: ${e}`);
        return 1;
    }
});
EM_JS(int, carewynd_storage_set_aside, (const char* key), {
    try {
        const name = UTF8ToString(key);
        const text = window.localStorage.getItem(name);
        if (text !== null) window.localStorage.setItem(name + ".bad", text);
        window.localStorage.removeItem(name);
        return 0;
    } catch (e) {
        return 1;
    }
});
// clang-format on

namespace web {
namespace {

class LocalStorageFile final : public engine::StoredFile {
  public:
    explicit LocalStorageFile(std::string key) : key_(std::move(key)) {}

    std::string where() const override { return "local storage " + key_; }

    Status read(std::size_t maxBytes, std::string& bytes) override {
        int size = 0;
        char* text = carewynd_storage_get(key_.c_str(), static_cast<int>(maxBytes), &size);
        if (text == nullptr) {
            return size < 0 ? Status::TooLarge : Status::Missing;
        }
        bytes.assign(text, static_cast<std::size_t>(size));
        std::free(text);
        return Status::Read;
    }

    bool write(std::string_view bytes, std::string& why) override {
        if (carewynd_storage_set(key_.c_str(), std::string(bytes).c_str()) != 0) {
            why = "the browser refused to store " + key_;
            return false;
        }
        return true;
    }

    bool setAside(std::string& why) override {
        if (carewynd_storage_set_aside(key_.c_str()) != 0) {
            why = "the browser refused to store " + key_ + ".bad";
            return false;
        }
        return true;
    }

  private:
    std::string key_;
};

}  // namespace

std::unique_ptr<engine::StoredFile> localStorageFile(const std::string& name) {
    return std::make_unique<LocalStorageFile>("carewynd/" + name);
}

}  // namespace web
