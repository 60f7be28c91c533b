/*
 * Holds one process-wide toolkit pointer, replaced by Install and never deleted here.
 */
#include "framework/toolkit/Toolkit.h"

namespace zen::toolkit {
namespace {
Toolkit* g_toolkit = nullptr;
}

void Install(Toolkit* toolkit) { g_toolkit = toolkit; }
Toolkit* Current() { return g_toolkit; }

}  // namespace zen::toolkit
