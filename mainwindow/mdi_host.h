// The main window as the shell's key dispatcher reaches it: its bars, tool panel, tool state,
// refreshes and engine through the command entry's host, words through the entry, and keys
// through the window's own key handler.
#pragma once
#include <functional>

#include "shell/shell_host.h"

class command_host_;
class command_entry_;

class mdi_host_ final : public shell_host_ {
 public:
  mdi_host_(command_host_& host, command_entry_& commands, std::function<void(int16_t, int16_t)> keydown)
      : h_(host), commands_(commands), keydown_(std::move(keydown)) {}
  window_handle_ main_window_handle_() override;
  int32_t gui_type_val_() override;
  int32_t dock_getfocus_(const std::string& key, int32_t& tbid, int32_t& btn) override;
  void dock_key_event_(int16_t& keycode, int16_t& shift, int16_t& keyascii) override;
  void dock_shortcut_(int16_t keycode, int16_t shift) override;
  void dock_refresh_(int32_t tbid) override;
  void dock_hide_menu_() override;
  void panel_next_(flag16_ selectall, flag16_ back) override;
  void panel_key_event_(int16_t& keycode, int16_t& shift, int16_t& keyascii) override;
  void panel_refresh_() override;
  void ribbon_hide_winex_() override;
  flag16_ ribbon_altstate_() override;
  void common_keydown_(int16_t keycode, int16_t shift) override { keydown_(keycode, shift); }
  void auto_pointer_() override;
  int32_t ds_tn_() override;
  void set_ds_tn_(int32_t steps) override;
  void ref_(flag16_ fast, flag16_ resize) override;
  void gocmd_(const std::string& command) override;
  float view_posx_() override;
  void set_view_posx_(float x) override;
  float view_posy_() override;
  void set_view_posy_(float y) override;
  float view_zoom_() override;
  void set_view_zoom_(float zoom) override;
  float view_width_() override;
  float view_height_() override;

 private:
  command_host_& h_;
  command_entry_& commands_;
  std::function<void(int16_t, int16_t)> keydown_;
};
