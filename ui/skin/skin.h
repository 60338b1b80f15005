// The skin in force: one object holding everything a skin file brings (palette, sprite cuts,
// pictures, colour table) and where it came from. Loading fills it; painters read it.
#pragma once
#include <string>

#include "platform/core/types.h"
#include "platform/gdi/surface.h"
#include "platform/gdiplus/image.h"
#include "shell/colors.h"
#include "ui/skin/skin_palette.h"
#include "ui/skin/sprites.h"

struct skin_rec_ {
  skin_palette_rec_ palette;
  skin_sprites_rec_ sprites;
  // The sprite picture as an opaque surface; empty while no picture is loaded, and then every
  // blitter draws nothing.
  surface_ picture;
  // The alpha atlas at the same coordinates; empty when none loaded.
  image_ atlas;
  // The colour table lives with the shell, whose own code reads it; the skin text fills it.
  skin_color_table_rec_& colors = skin_color_table_();
  // The chosen skin file's full path (select_skin_file_).
  std::string file_path;
  // -1 once a skin file was read completely and its parts loaded; 0 before and from the start of
  // every load. Controls that test it paint plain faces while it is 0.
  flag16_ loaded = false_;
};

extern skin_rec_ skin_;
