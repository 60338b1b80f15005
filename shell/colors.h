// Colour helpers, the skin colour table and small formatting helpers.
// Colours are 0x00BBGGRR values (red in the low byte); negative values are special codes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/types.h"

inline constexpr int32_t skin_color_count_ = 256;

// The entries of the skin colour table the program reads, named after what they paint.
enum skin_color_id_ : int16_t {
  sc_list_text_ = 0,      // text of the painted lists: layers, pages, style preview
  sc_border_ = 3,         // borders and secondary list text: combo list, month page, layer and page lists
  sc_window_back_ = 4,    // main window background; blended into side-panel titles and layer rows
  sc_preview_back_ = 7,   // background of the dimension-style name preview
  sc_month_back_ = 10,    // background of the calendar's month page
  sc_panel_back_ = 11,    // the main window's side panel; layer rows
  sc_swatch_frame_ = 16,  // frame of the current hatch swatch
  sc_selected_row_ = 18,  // selected row of the property editor
  sc_form_back_ = 20,     // dialog and control background
  sc_form_text_ = 21,     // dialog and control text
  sc_form_accent_ = 22,   // third colour handed to the form colouring, which leaves it unused
  sc_stripe_ = 24,        // stripe of the dialog decoration
};

// a * (1 - t) + b * t per channel, t clamped to 0..1 (a NaN counts as 0), rounded half to even.
int32_t blend_colors_(int32_t a, int32_t b, float t);
// Six upper-case hexadecimal digits: red, green, blue.
std::string color_to_hex_(int32_t color);

// The skin colour table. It lives here rather than with the skin so the shell's own code can read
// it; the skin (ui/skin/skin.h) holds it as its colours and its text fills it.
struct skin_color_table_rec_ {
  std::array<int32_t, skin_color_count_> entries{};
};
skin_color_table_rec_& skin_color_table_();
// Entries of the table. Indexes outside 0..255 read 0 and are not stored.
int32_t skin_color_(int16_t index);
void set_skin_color_(int16_t index, int32_t color);

// Caption text colour: the form text colour when enabled is true (-1), else halfway towards the
// form background.
int32_t enabled_text_color_(flag16_ enabled);
// The calendar field's date pattern; the argument is ignored.
std::string date_format_(int32_t unused = 0);
// Kept for the start-up order; the drawing layer needs no start.
void start_gdiplus_();

// The eight named drawing colours in the order every colour list shows them: the word that ends
// their list and command keys, the language key of their name, the colour.
struct named_color_rec_ {
  const char* word;
  const char* text;
  int32_t color;
};
// clang-format off
inline constexpr named_color_rec_ named_colors_[] = {
    {"BLACK", "color.black", 0x000000},   {"RED", "color.red", 0x0000FF},   {"ORANGE", "color.orange", 0x0096FF},
    {"YELLOW", "color.yellow", 0x00FFFF}, {"GREEN", "color.green", 0x00C800}, {"BLUE", "color.blue", 0xFF0000},
    {"SEA", "color.sea", 0xFFC800},       {"WHITE", "color.white", 0xFFFFFF},
};
// clang-format on

// The display text of a colour: language texts for the automatic colour, the special codes and the
// named palette colours (with no_special true every special code reads as "none"); any other
// colour "&H" and its hexadecimal digits.
std::string color_name_(int32_t color, flag16_ no_special);
