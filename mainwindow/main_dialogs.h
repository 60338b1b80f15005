// The real dialogs behind the main window's dialog seam (mdi_dialogs.cpp), registered once when
// the window is made, over the command entry's host and a small record of what else they reach.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/common/dialog_common.h"

class command_host_;
class dialog_seam_;

// What the dialogs reach beyond the command entry's host: the dialog host with the shared icons
// (made when a dialog opens, so it shows the icons loaded then), the TEXT tool's text and the
// block tool made ready to place a block the library chose.
struct main_dialogs_reach_rec_ {
  command_host_& h;
  std::function<dialog_host_rec_()> dialog_host;
  std::string& ddraw_text;
  std::function<void(int32_t block)> place_block;
};

// Each dialog is shown modally with the main window as owner, except the block library window,
// which stays open beside it. Also joins the engine's clipboard and paste error to the desktop,
// unless the start gave the engine its own.
void register_main_dialogs_(dialog_seam_& d, const main_dialogs_reach_rec_& m);
