// A main window over a real engine on a new drawing, with its own per-user settings store in a
// temporary folder, the English texts, and message boxes and file dialogs answered by script.
#pragma once
#include <memory>
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/mdi.h"
#include "window_test_base.h"

class mdi_fixture : public window_test_base {
 protected:
  // Opens the main window with a stored interface type on a new drawing, shown.
  void open(const std::string& gui_type = "0") {
    save_setting_("kalvinor.common", "GUI", "Type", gui_type);
    engine = std::make_unique<zaz_class_>();
    mdi = std::make_unique<MDI_>(*engine);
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
  std::unique_ptr<MDI_> mdi;
};
