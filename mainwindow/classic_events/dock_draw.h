// The owner-drawn buttons and rows of the classic interface, painted from what the main window
// hands them on each paint: the engine, the new objects' attributes and the icons it loaded.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/types.h"

class dc_;
class zaz_class_;
struct gui_fields_rec_;

struct dock_draw_state_rec_ {
  zaz_class_& engine;
  const gui_fields_rec_& gui_fields;
  int32_t dcolor = 0, fcolor = 0;
  int16_t style = 0, width = 0;
  int32_t page_icon = 0;
  int32_t icon_bylayer = 0, icon_byblock = 0, icon_none = 0, icon_auto = 0;
  int32_t layer_visible_icon = 0, layer_hidden_icon = 0, layer_editable_icon = 0, layer_locked_icon = 0;

  int32_t layer_visible_(flag16_ on) const { return on ? layer_visible_icon : layer_hidden_icon; }
  int32_t layer_enabled_(flag16_ on) const { return on ? layer_editable_icon : layer_locked_icon; }
};

// A button's face (the colour, style, width, page and layer buttons), as the control's
// user-draw event asks for it.
void dock_user_draw_(const dock_draw_state_rec_& s, const std::string& key, dc_* hdc, int32_t ux, int32_t uy,
                     int32_t uw, int32_t uh, int32_t um, int16_t vert);
// A drop-down row: a colour swatch, a page or a layer.
void dock_item_draw_(const dock_draw_state_rec_& s, const std::string& key, const std::string& item, int32_t value,
                     dc_* hdc, int32_t ux, int32_t uy, int32_t uw, int32_t uh, int32_t um);
