// The lock keys' state as the X server's keyboard indicators show it; unknown elsewhere
// (the offscreen platform, Wayland).
#pragma once

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

zen::toolkit::LockState currentLockState();

}  // namespace zen::qt
