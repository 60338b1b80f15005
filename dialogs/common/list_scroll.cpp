// The scroll bar beside a painted list: its range from the content, its moves and the wheel.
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

void attach_list_scroll_(window_& list, xcscrollbox_& vsc, int32_t& top, std::function<void()> paint) {
  vsc.Scroll = [&vsc, &top, paint] {
    top = vsc.scrollcurrent_();
    paint();
  };
  // The wheel's step: 1 a row up, 2 a row down. The bar repaints itself here too, as the list
  // may keep its picture (the layer table does while a popup is open).
  vsc.MouseScroll = [&vsc, &top, paint](int16_t v) {
    vsc.call_event_(v > 0 ? 1 : 2);
    top = vsc.scrollcurrent_();
    vsc.refresh_();
    paint();
  };
  list.takes_wheel = true;
  list.on_mouse = [&vsc, own = std::move(list.on_mouse)](const mouse_event_& m) {
    if (m.type == mouse_type_::wheel) {
      vsc.call_mscroll_(int16_t(m.wheel > 0 ? 1 : -1));
      return;
    }
    if (own) own(m);
  };
}
