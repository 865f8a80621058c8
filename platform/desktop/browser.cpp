// Starting the desktop's web address opener and reaping it when it exits.
#include "platform/desktop/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/base/log.h"
#include "engine/host/web_address.h"

extern char** environ;

namespace desktop {

bool openInBrowser(const std::string& url) {
    // Checked here too: this is the place where the address leaves the game.
    if (!engine::isOpenableWebAddress(url)) {
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::warnOnce("browser",
                         std::string("could not start xdg-open to open a web address (") +
                             std::strerror(error) +
                             "); install xdg-utils to open links from the game");
        return false;
    }
    // The opener may outlive the call; a waiting thread keeps it from lingering as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace desktop
