// Colour blending and names, the skin colour table and small formatting helpers.
#include "shell/colors.h"

#include <array>
#include <cmath>

#include "shell/language.h"

namespace {
// Each channel is masked to 0..255, whatever the sign of c; color_to_hex_ relies on this when it
// indexes its digits.
int32_t red(int32_t c) { return c & 255; }
int32_t green(int32_t c) { return (c / 256) & 255; }
int32_t blue(int32_t c) { return (c / 65536) & 255; }
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
}  // namespace

int32_t blend_colors_(int32_t a, int32_t b, float t) {
  // NaN needs its own test first: it fails both comparisons and would otherwise reach the
  // conversion to int32_t.
  double w = std::isnan(t) ? 0.0 : t < 0 ? 0.0 : t > 1 ? 1.0 : double(t);
  // Halfway between 0 and 255 is 127.5, which gives 128; halfway between 0 and 5 is 2.5, which
  // gives 2.
  auto mix = [w](int32_t x, int32_t y) { return int32_t(round_even_(x * (1 - w) + y * w)); };
  return rgb(mix(red(a), red(b)), mix(green(a), green(b)), mix(blue(a), blue(b)));
}

std::string color_to_hex_(int32_t color) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int32_t ch : {red(color), green(color), blue(color)}) {
    out.push_back(digits[ch >> 4]);
    out.push_back(digits[ch & 15]);
  }
  return out;
}

skin_color_table_rec_& skin_color_table_() {
  // Built on the first call with every entry 0, so an index reads as black until something is
  // stored there.
  static skin_color_table_rec_ table;
  return table;
}

int32_t skin_color_(int16_t index) {
  return index >= 0 && index < skin_color_count_ ? skin_color_table_().entries[size_t(index)] : 0;
}

void set_skin_color_(int16_t index, int32_t color) {
  if (index >= 0 && index < skin_color_count_) skin_color_table_().entries[size_t(index)] = color;
}

int32_t enabled_text_color_(flag16_ enabled) {
  if (enabled == true_) return skin_color_(sc_form_text_);
  return blend_colors_(skin_color_(sc_form_text_), skin_color_(sc_form_back_), 0.5f);
}

std::string date_format_(int32_t) { return "dd/mm/yyyy"; }

void start_gdiplus_() {}

std::string color_name_(int32_t color, flag16_ no_special) {
  // Tested before no_special, so the automatic colour keeps its own name even when the other codes
  // read as "none".
  if (color == -1) return lang_text_("color.auto");
  if (color <= -2 && color >= -5) {
    if (no_special == true_) return lang_text_("color.none");
    switch (color) {
      case -2: return lang_text_("color.none");
      case -3: return lang_text_("color.byblock");
      case -4: return lang_text_("color.bylayer");
      // Only -5 gets here, and its text is empty.
      default: return {};
    }
  }
  // Both 0x00C800 here and 0x00FF00 below read as "color.green", so a name does not identify one
  // colour.
  for (const named_color_rec_& n : named_colors_)
    if (n.color == color) return lang_text_(n.text);
  // Colours that have a name but no place in the drawing colour lists.
  struct named {
    int32_t color;
    const char* key;
  };
  // clang-format off
  static constexpr named others[] = {
      {rgb(0, 255, 0), "color.green"},      {rgb(0, 255, 255), "color.cyan"},
      {rgb(192, 192, 192), "color.gray"},   {rgb(255, 0, 255), "color.magneta"},
      {rgb(128, 128, 128), "color.darkgray"},
  };
  // clang-format on
  for (const named& n : others)
    if (n.color == color) return lang_text_(n.key);
  // The digits run red first, the reverse of the number: 0x0A141E gives "&H1E140A".
  return "&H" + color_to_hex_(color);
}
