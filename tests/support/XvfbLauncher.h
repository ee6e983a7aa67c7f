#pragma once
// The shell prefix that starts a program in a window on a virtual X display (xvfb-run), away from any
// Wayland session.
//
// Under AddressSanitizer the program's leak check is switched off there: SDL loads the X11, GL and
// D-Bus libraries while the window opens and unloads them before the process ends, so the blocks they
// keep for the life of the process show up as leaks in "<unknown module>", which no suppression can
// name (and without it, the slow full unwinding on allocation is not needed either). Every other
// check stays on, and the same scripts run offscreen with the leak check on.
#include <string>

inline std::string XvfbLauncher() {
    std::string launcher = "env -u WAYLAND_DISPLAY ";
#ifdef __SANITIZE_ADDRESS__
    launcher += "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0:fast_unwind_on_malloc=1\" ";
#endif
    return launcher + "xvfb-run -a -s '-screen 0 1280x1024x24'";
}
