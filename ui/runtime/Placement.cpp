#include "runtime/Placement.hpp"

#include <algorithm>

namespace sostra::ui {

namespace {

// One axis: the frame's start, its length, and the area's start and length.
int Fit(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint KeepOnScreen(const QRect& frame, const QRect& available) {
    return {Fit(frame.x(), frame.width(), available.x(), available.width()),
            Fit(frame.y(), frame.height(), available.y(), available.height())};
}

}  // namespace sostra::ui
