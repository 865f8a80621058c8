// How long the launch took to put its first frame on the screen, for the developer who
// sets CAREWYND_TIMING=1.
#pragma once

namespace desktop {

// Milliseconds since the process started, by the kernel's start time (kept to a 10 ms
// tick, so this may read up to 10 ms long); negative when it cannot be read.
double millisecondsSinceProcessStart();

// With CAREWYND_TIMING=1 in the environment, prints "first frame after N ms" on standard
// error; otherwise does nothing. Called once the first frame has been shown.
void reportLaunchTime();

}  // namespace desktop
