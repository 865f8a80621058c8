// The texture cache: name checks, decoding (serial or on a small thread pool) and the
// one-time warnings for pictures that cannot be had.
#include "engine/image/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/image/png_io.h"

namespace engine {
namespace {

struct Loaded {
    Texture texture;
    std::string error;  // empty when the picture was decoded
};

// A name must stay inside the asset folder: no absolute path, no ".." component.
bool staysInFolder(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string pathOf(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// Safe to run on any thread: touches no shared state and throws nothing.
Loaded load(const std::string& folder, const std::string& name) {
    Loaded loaded;
    try {
        if (!staysInFolder(name)) {
            loaded.error = "name refused";
            return loaded;
        }
        DecodedPng decoded = decodePngFile(pathOf(folder, name));
        if (decoded.ok()) {
            loaded.texture = premultiply(std::move(decoded.image), name);
        } else {
            loaded.error = std::move(decoded.error);
        }
    } catch (const std::exception&) {  // allocation failures, on a worker thread too
        loaded.texture = Texture();
        loaded.error = "out of memory";
    }
    return loaded;
}

// Caches what a load gave under its name and counts its bytes, warning once about a picture
// that failed or would take the cache past its limit.
TexturePtr remember(std::unordered_map<std::string, TexturePtr>& entries, std::uint64_t& bytes,
                    const std::string& folder, const std::string& name, Loaded loaded) {
    TexturePtr& entry = entries[name];
    const std::uint64_t size = loaded.texture.pixels.size() * sizeof(std::uint32_t);
    if (loaded.error.empty() && bytes + size > kMaxCachedPictureBytes) {
        loaded.error = "the pictures already loaded take " + std::to_string(bytes >> 20) +
                       " MB and this one would pass the limit of " +
                       std::to_string(kMaxCachedPictureBytes >> 20) + " MB";
    }
    if (loaded.error.empty()) {
        bytes += size;
        entry = std::make_shared<const Texture>(std::move(loaded.texture));
        return entry;
    }
    entry = nullptr;
    const std::string path = pathOf(folder, name);
    if (!staysInFolder(name)) {
        warnOnce("picture:" + path, "picture name \"" + name +
                                        "\" is empty or leaves the asset folder and is ignored; "
                                        "name the file relative to \"" +
                                        folder + "\", without \"..\"");
    } else {
        warnOnce("picture:" + path,
                 "picture \"" + name + "\" could not be loaded from \"" + path + "\" (" +
                     loaded.error + "); put a valid PNG file of that name in the asset folder \"" +
                     folder + "\"");
    }
    return entry;
}

}  // namespace

TextureCache::TextureCache(std::string assetFolder) : folder_(std::move(assetFolder)) {}

TexturePtr TextureCache::get(const std::string& name) {
    if (const auto found = entries_.find(name); found != entries_.end()) {
        return found->second;
    }
    return remember(entries_, bytes_, folder_, name, load(folder_, name));
}

TexturePtr TextureCache::add(const std::string& name, Texture texture) {
    texture.name = name;
    auto shared = std::make_shared<const Texture>(std::move(texture));
    entries_[name] = shared;
    return shared;
}

void TextureCache::preload(const std::vector<std::string>& names, unsigned threads) {
    std::vector<std::string> wanted;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        if (!contains(name) && seen.insert(name).second) {
            wanted.push_back(name);
        }
    }
    if (wanted.empty()) {
        return;
    }
    std::vector<Loaded> results(wanted.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < wanted.size(); i = next++) {
            results[i] = load(folder_, wanted[i]);
        }
    };
    if (!kThreadsAvailable) {
        threads = 1;
    } else if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const std::size_t helpers = std::min<std::size_t>(threads, wanted.size()) - 1;
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: this thread works through the list as well
        }
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        remember(entries_, bytes_, folder_, wanted[i], std::move(results[i]));
    }
}

}  // namespace engine
