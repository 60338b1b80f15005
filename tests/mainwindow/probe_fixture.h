// A whole main window seen through its probe: for the tests that drive it by its words, controls,
// handlers and state, so that their units do not include the main window's header.
#pragma once
#include <memory>
#include <string>

#include "engine/zaz_class.h"
#include "fixtures/main_window_probe.h"
#include "window_test_base.h"

class probe_fixture : public window_test_base {
 protected:
  // Opens the main window with a stored interface type on a new drawing, shown.
  void open(const std::string& gui_type = "0") {
    save_setting_("kalvinor.common", "GUI", "Type", gui_type);
    engine = std::make_unique<zaz_class_>();
    mdi = main_window_probe_::make_(*engine);
    mdi->new_drawing_();
    mdi->form().show_();
    do_events_();
    mdi->timer_tick_();
  }
  void close() {
    mdi.reset();
    engine.reset();
  }
  void close_window() override { close(); }

  std::unique_ptr<zaz_class_> engine;
  std::unique_ptr<main_window_probe_> mdi;
};
