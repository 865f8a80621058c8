// Opens web addresses in the desktop's browser through "xdg-open", started directly with
// an argument vector (never through a shell).
#pragma once

#include <string>

namespace desktop {

// Starts "xdg-open URL" and returns at once. False when the address is not an openable
// http or https address, or when the opener could not be started (warned once).
bool openInBrowser(const std::string& url);

}  // namespace desktop
