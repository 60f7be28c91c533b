// Qt key events as the framework's key events: virtual-key codes, modifiers and the CP932
// characters a key types.
#pragma once

#include <optional>

#include <QKeyEvent>

#include "framework/base/Constants.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

// The virtual key of a Qt key; 0 for keys the framework has no code for.
UINT virtualKeyFor(int qtKey);

zen::toolkit::sink::Modifiers modifiersFrom(Qt::KeyboardModifiers modifiers);

// The key event for the framework, with the characters the key types in UTF-8.
zen::toolkit::sink::KeyEvent keyEventFrom(const QKeyEvent& event, bool down);

// Follows every key and click the application receives (its input filter calls it), so that
// an Alt released with nothing else pressed since its own press is told apart: that one opens
// the menu bar. Keys that Qt's shortcuts take before any widget sees them count too.
void trackAltAlone(const QEvent& event);

}  // namespace zen::qt
