// The host bridge's registry, web address requests and record.
#include "engine/host/host.h"

#include <utility>

#include "engine/host/activity_stand_in.h"
#include "engine/host/web_address.h"

namespace engine {

// Looks up callbacks by exact class path, name and signature, and passes accepted web addresses to
// an optional opener. openUrl() records its own request, while callStaticMethod() leaves recording
// to the body it runs. Both kinds of request meet in record(), which feeds the listener and the
// kept list that traceLines() formats.
std::string HostCall::traceLine() const {
    if (kind == Kind::OpenUrl) {
        return "url " + url;
    }
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole path.
    return "host " + classPath.substr(classPath.rfind('/') + 1) + " " + method;
}

void Host::registerStaticMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, HostMethod body) {
    methods_[Key{classPath, name, signature}] = std::move(body);
}

HostMethod Host::findStaticMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature) const {
    const auto found = methods_.find(Key{classPath, name, signature});
    return found == methods_.end() ? HostMethod{} : found->second;
}

bool Host::callStaticMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature) const {
    const HostMethod method = findStaticMethod(classPath, name, signature);
    if (!method) {
        return false;
    }
    method();
    return true;
}

bool Host::openUrl(const std::string& url) {
    if (!isOpenableWebAddress(url)) {
        return false;
    }
    HostCall call;
    call.kind = HostCall::Kind::OpenUrl;
    call.url = url;
    // Recorded before opening, so true means the address was accepted, even with no opener set.
    record(std::move(call));
    if (opener_) {
        opener_(url);
    }
    return true;
}

void Host::record(HostCall call) {
    // Comes first because the push below moves the call away.
    if (listener_) {
        listener_(call);
    }
    if (keep_) {
        calls_.push_back(std::move(call));
    }
}

std::vector<std::string> Host::traceLines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const HostCall& call : calls_) {
        lines.push_back(call.traceLine());
    }
    return lines;
}

namespace {

struct ProcessHost {
    // The member host is already built when this body runs.
    ProcessHost() { registerActivityStandIn(host); }
    Host host;
};

}  // namespace

Host& host() {
    static ProcessHost process;
    return process.host;
}

}  // namespace engine
