// The activity stand-in's methods.
#include "engine/host/activity_stand_in.h"

namespace engine {

// Binds two names to closures that record a StaticMethod call on the host itself; they hold it by
// reference, so copies of them must not outlive it.
void registerActivityStandIn(Host& host) {
    static const std::string classPath = "com/Vellumark/Carewynd/AppActivity";
    for (const char* name : {"cacheInterstitial", "showInterstitial"}) {
        host.registerStaticMethod(classPath, name, "()V", [&host, method = std::string(name)] {
            HostCall call;
            call.classPath = classPath;
            call.method = method;
            host.record(std::move(call));
        });
    }
}

}  // namespace engine
