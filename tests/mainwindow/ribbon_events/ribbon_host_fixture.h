// The ribbon interface's rows on a ribbon of the recording host's window, its button, popup and
// wheel events raised into the handlers as the main window joins them, and the words they send run by
// the command entry over the same host.
#pragma once
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host_fixture.h"
#include "mainwindow/interface/build_ribbon.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "platform/services/dialogs.h"
#include "platform/window/inject.h"
#include "ui/controls/ribbon/ribbon_control.h"

class ribbon_host_fixture : public command_host_fixture {
 protected:
  void SetUp() override {
    command_host_fixture::SetUp();
    set_dialog_scripting_(true);
    clear_dialog_replies_();
    take_dialog_requests_();
    ribbon = std::make_unique<xribbon_control_>(*host->view.form, 0, 0, 850, 120);
    ribbon_build_ctx_ c;
    c.ribbon = &rb();
    c.fields = &host->fields;
    build_ribbon_(c);
    rb().ButtonClick = [this](const std::string& key, int16_t i) { ribbon_button_click_(*host, key, i); };
    rb().PopupMenuClick = [this](const std::string& key, int32_t) { ribbon_popup_item_(*host, key); };
    rb().MouseScroll = [this](int16_t v) { ribbon_wheel_(*host, v); };
    host->ribbon = ribbon.get();
    host->words_to = entry.get();
  }
  void TearDown() override {
    host->words_to = nullptr;
    host->ribbon = nullptr;
    ribbon.reset();
    clear_dialog_replies_();
    set_dialog_scripting_(false);
    command_host_fixture::TearDown();
  }

  xribbon_& rb() { return ribbon->model(); }

  std::unique_ptr<xribbon_control_> ribbon;
};
