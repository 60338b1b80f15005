// The owner-drawn buttons and rows of the classic interface, painted from what the command
// entry's host hands them on each paint: the engine, the new objects' attributes and the icons
// the window loaded.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/types.h"

class dc_;
class command_host_;

// A button's face (the colour, style, width, page and layer buttons), as the control's
// user-draw event asks for it.
void dock_user_draw_(command_host_& h, const std::string& key, dc_* hdc, int32_t ux, int32_t uy, int32_t uw, int32_t uh,
                     int32_t um, int16_t vert);
// A drop-down row: a colour swatch, a page or a layer.
void dock_item_draw_(command_host_& h, const std::string& key, const std::string& item, int32_t value, dc_* hdc,
                     int32_t ux, int32_t uy, int32_t uw, int32_t uh, int32_t um);
