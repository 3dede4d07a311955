#pragma once

#include <QRect>

namespace platform {

// The primary display's work area: the desktop less the taskbar and other
// docked bars, asked afresh at every call.
QRect primaryWorkArea();

// Test seam: a stand-in work area, so a test can place a window against a
// screen of a chosen size.
namespace screenSeam {
void setWorkArea(const QRect& area);
void reset();
} // namespace screenSeam

} // namespace platform
