#include "dialogs/common/list_scroll.h"

#include <algorithm>
#include <utility>

void fit_list_scroll_(xcscrollbox_& vsc, int32_t content_h, int32_t view_h, int32_t top, int32_t row_h) {
  int32_t range = content_h - view_h;
  if (range > 0) {
    vsc.Enabled(true_);
  } else {
    range = 0;
    vsc.Enabled(false_);
  }
  vsc.scrollmin_(0);
  vsc.scrollmax_(range);
  vsc.scrollcurrent_(top);
  vsc.chsmall_(row_h);
  vsc.chlarge_(std::max(1, view_h));
  vsc.cchsize_(content_h > 0 ? float(view_h) / float(content_h) : 1.0f);
  vsc.refresh_();
}

void follow_list_scroll_(xcscrollbox_& vsc, int32_t& top, std::function<void()> paint) {
  vsc.Scroll = [&vsc, &top, paint = std::move(paint)] {
    top = vsc.scrollcurrent_();
    paint();
  };
}
