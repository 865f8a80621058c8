// The bridge to the host application: static methods found by class path, name and
// signature, opening web addresses, and a record of what the host was asked to do.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

// A static method the host knows; empty when the look-up failed.
using HostMethod = std::function<void()>;

// One request the host received, as tests and the trace see it.
struct HostCall {
    enum class Kind { StaticMethod, OpenUrl };
    Kind kind = Kind::StaticMethod;
    std::string classPath;  // StaticMethod: "com/Vellumark/Carewynd/AppActivity"
    std::string method;     // StaticMethod
    std::string url;        // OpenUrl

    // "host CLASS METHOD" with the class path's last element, or "url ADDRESS".
    std::string traceLine() const;
};

class Host {
  public:
    using UrlOpener = std::function<void(const std::string& url)>;
    using Listener = std::function<void(const HostCall& call)>;

    // Registered methods may refer to their host, so a host stays where it was made.
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // ---- static methods ----------------------------------------------------------
    // Replaces any method registered under the same path, name and signature.
    void registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, HostMethod body);
    // Empty unless class path, name and signature all match a registered method.
    HostMethod findStaticMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature) const;
    // Looks the method up and calls it; a failed look-up is skipped silently (false).
    bool callStaticMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature) const;

    // ---- web addresses -----------------------------------------------------------
    // Opens only http and https addresses (see isOpenableWebAddress); anything else is
    // refused without a record. The default opener opens nothing, so a host without a
    // browser (headless, tests) only records the request.
    bool openUrl(const std::string& url);
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    // The maker's store page behind the more-games button.
    const std::string& storeAddress() const { return storeAddress_; }
    void setStoreAddress(std::string address) { storeAddress_ = std::move(address); }
    bool openStorePage() { return openUrl(storeAddress_); }

    // ---- record ------------------------------------------------------------------
    // Stand-in methods call this to leave their trace.
    void record(HostCall call);
    // Every request while requests are kept (the default, for tests); the executable's
    // runs keep none.
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<std::string> traceLines() const;
    void clearCalls() { calls_.clear(); }
    void keepCalls(bool keep) {
        keep_ = keep;
        if (!keep) {
            calls_.clear();
        }
    }
    // Also told of each call as it is recorded.
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, HostMethod> methods_;
    UrlOpener opener_;
    // A neutral placeholder until the maker's real page is known.
    std::string storeAddress_ = "https://example.com/carewynd";
    Listener listener_;
    std::vector<HostCall> calls_;
    bool keep_ = true;
};

// The process-wide host, with the activity stand-in registered (see activity_stand_in.h).
Host& host();

}  // namespace engine
