// The progress bar's value and life cycle.
#include "ui/controls/progress/progress.h"

#include <cmath>

// Turns a requested value into the stored one and starts the bar. NaN is caught first because both
// clamps compare false for it and would pass it to cint32_; 250 becomes 100.
int32_t progress_value_of_(double value) {
  if (std::isnan(value)) return 0;
  if (value < 0) value = 0;
  if (value > 100) value = 100;
  return cint32_(value);
}

xcprogress_::xcprogress_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height)
    : xc_control_(xc_kind_::other, host, x, y, width, height, false) {
  if (!wire_(xc_resize_ | xc_mouse_)) return;
  refresh_();
}

xcprogress_::~xcprogress_() = default;
