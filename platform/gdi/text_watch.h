// Watching the text that device contexts draw: each line as it lands on its surface, with its
// cell (left, top, left + advance width, top + line height; device pixels), the box its glyphs
// paint (which may reach past the advance width) and the box of the clip it was drawn under.
// Tests use it to find labels cut short by the room they are given.
#pragma once
#include <functional>
#include <string>

#include "platform/gdi/pixel_types.h"

class surface_;

struct text_drawn_ {
  const surface_* surface = nullptr;
  std::string text;
  pixel_rect_ cell;
  pixel_rect_ ink;  // the glyphs' painted pixels before clipping; empty for blanks
  pixel_rect_ clip;
};

// Null stops watching.
void set_text_drawn_observer_(std::function<void(const text_drawn_&)> observer);
