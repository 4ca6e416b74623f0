// Whether a window manager runs on the display the program shows on.
#pragma once

namespace vorande {

// True where something will honour a request to maximise a window: a window
// manager on an X display (one that announces itself on the root window), or
// any platform other than X (offscreen, Wayland), which maximises by itself.
bool WindowManagerRuns();

}  // namespace vorande
