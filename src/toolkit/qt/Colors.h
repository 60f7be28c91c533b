// The framework's COLORREF (red, green and blue in its low three bytes) as a QColor and back.
#pragma once

#include <QColor>

#include "framework/base/Types.h"

namespace zen::qt {

inline QColor colorFrom(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF colorRefFrom(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace zen::qt
