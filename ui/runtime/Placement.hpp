#pragma once

#include <QPoint>
#include <QRect>

namespace sostra::ui {

// Where a window's frame goes so that the whole of it shows on a screen: `frame` is the
// frame (title bar and borders included) at the place the layout designed, `available` the
// screen's available geometry (without panels and docks), both in the same coordinates.
// The designed place stays whenever the frame fits; otherwise the frame moves just enough to
// fit, axis by axis, and to the available area's left or top edge along an axis where it is
// larger than the area. Returns the frame's new top-left corner.
QPoint KeepOnScreen(const QRect& frame, const QRect& available);

}  // namespace sostra::ui
