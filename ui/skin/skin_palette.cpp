// Reading the skin text. Lines are forgiving: spaces anywhere are dropped, keys and values are
// case-blind, unknown keys are skipped, and a colour that cannot be read stores 0.
#include "ui/skin/skin_palette.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/file_io.h"
#include "shell/colors.h"
#include "ui/skin/skin.h"

// KEY makes the key string and the member pointer from one name, so the two cannot drift apart.
// The table is static, so the returned pointer stays valid.
const skin_colour_key_rec_* skin_colour_keys_() {
// clang-format off
#define KEY(name) {#name, &skin_palette_rec_::name}
  static const skin_colour_key_rec_ keys[] = {
      KEY(color_bgmenu), KEY(color_start_menu), KEY(color_main_menu), KEY(color_popup_menu),
      KEY(color_popup_margin), KEY(color_popup_border), KEY(color_background), KEY(color_background_ex),
      KEY(color_caption_text_enabled), KEY(color_caption_text_disabled), KEY(color_caption_text_document),
      KEY(color_tab_text_std), KEY(color_tab_text_act), KEY(color_toolbar_text), KEY(color_btn_text_std),
      KEY(color_btn_text_act), KEY(color_btn_text_chk), KEY(color_btn_text_dis), KEY(color_menu_text_std),
      KEY(color_menu_text_dis), KEY(color_stbar_text_std), KEY(color_stbar_text_chk), KEY(color_stbar_bgover),
      KEY(color_stbar_bgpress), KEY(color_stbar_txpover), KEY(color_stbar_txppress), KEY(color_error_text),
      KEY(color_arrow_drop_one), KEY(color_arrow_drop_two), KEY(color_icon_dis_one), KEY(color_icon_dis_two),
      KEY(color_icon_dis_three), KEY(color_text_border), KEY(color_foc1_border), KEY(color_foc2_border),
      KEY(color_dockbg_act), KEY(color_dockbg_dis), KEY(color_tbborder), KEY(color_tbbdist),
      KEY(color_tbbgtitle), KEY(color_tbtxtitle), KEY(color_tbtxtmenu), KEY(color_tbtxtctrl),
      KEY(color_tbtxtover), KEY(color_tbexline1), KEY(color_tbexline1o), KEY(color_tbexline1p),
      KEY(color_tbexline2), KEY(color_tbexline2o), KEY(color_tbexline2p), KEY(color_prop_bbg),
      KEY(color_prop_gbg), KEY(color_prop_r0), KEY(color_prop_r1), KEY(color_prop_gtxt), KEY(color_prop_txt),
      KEY(color_prop_lb), KEY(color_bgpanel), KEY(color_s1panel), KEY(color_s2panel), KEY(color_ssico0),
      KEY(color_ssico1), KEY(color_links), KEY(color_bshadow1), KEY(color_bshadow2), KEY(color_ttipbg),
      KEY(color_ttipbo), KEY(color_ttipbi),
  };
// clang-format on
#undef KEY
  // read_line_ walks the table by this count, so a colour added without raising it stops the
  // build.
  static_assert(sizeof(keys) / sizeof(keys[0]) == skin_colour_key_count_);
  return keys;
}

namespace {

int hex_digit_(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits up to the first other character; none reads 0.
int32_t hex_prefix_(std::string_view s) {
  // Callers pass at most two characters, so the result stays within 255.
  int32_t v = 0;
  for (char c : s) {
    int d = hex_digit_(c);
    if (d < 0) break;
    v = v * 16 + d;
  }
  return v;
}

// The number at the start of a text: a sign, digits and a fraction; 0 when there is none.
// consumed tells how many characters it took.
double leading_number_(std::string_view s, size_t& consumed) {
  // Example: "-1.5x" gives -1.5 with consumed 4; a lone "-" or "." gives 0 with consumed 0.
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  double v = 0;
  bool digits = false;
  // The cap keeps a very long run of digits finite, so that callers can still compare the result
  // with their limits.
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, digits = true)
    v = std::fmin(v * 10 + (s[i] - '0'), 1e18);
  if (i < s.size() && s[i] == '.') {
    double scale = 0.1;
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, digits = true, scale /= 10)
      v += (s[i] - '0') * scale;
  }
  // A sign or point without digits counts as nothing taken, which is how parse_color_ tells a
  // missing number from a real 0.
  consumed = digits ? i : 0;
  return digits ? (negative ? -v : v) : 0;
}

int32_t component_(double v) {
  if (!(v > 0)) return 0;
  // Large values are capped before the conversion, so the cast only sees numbers below 255.
  return v >= 255 ? 255 : int32_t(round_even_(v));
}

// substr throws when from lies past the end; short colour texts get an empty group here instead.
std::string_view part_skin_palette_(std::string_view s, size_t from, size_t count) {
  return from >= s.size() ? std::string_view{} : s.substr(from, count);
}

std::string lower_(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, hence the cast for bytes above 127.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Example: "Color_Links = #00 80 FF" becomes key "color_links" and value "#0080ff", which stores
// 0xFF8000. Only spaces are dropped here: a tab in the key stops it from matching, while tabs
// around a colour are trimmed by parse_color_.
void read_line_(std::string_view raw) {
  std::string line;
  for (char c : raw)
    if (c != ' ') line += c;
  const size_t eq = line.find('=');
  // Blank lines and lines without an equals sign end here and change nothing.
  if (eq == std::string::npos) return;
  std::string key, value;
  for (char c : line.substr(0, eq))
    if (c != '=') key += c;
  for (char c : line.substr(eq + 1))
    if (c != '=') value += c;
  if (value.size() > 254) value.resize(254);
  key = lower_(key);
  value = lower_(value);

  skin_palette_rec_& p = skin_.palette;
  // Any value other than "true" switches a flag off, including "1" and "yes".
  const flag16_ on = to_flag_(value == "true");
  if (key == "aero_enabled") p.aero_enabled = on;
  if (key == "round_corners") p.round_corners = on;
  if (key == "uppercase_tabs") p.uppercase_tabs = on;
  const skin_colour_key_rec_* keys = skin_colour_keys_();
  // A key given twice keeps its last colour, since each matching line overwrites the field.
  for (int32_t i = 0; i < skin_colour_key_count_; ++i)
    if (key == keys[i].key) p.*keys[i].field = parse_color_(value);
  // A leading dot addresses the skin colour table instead of the palette: ".12 = #FF0000" sets
  // entry 12 to 0x0000FF.
  if (!key.empty() && key[0] == '.') {
    size_t used = 0;
    const double n = round_even_(leading_number_(std::string_view(key).substr(1), used));
    // The range is tested on the double, because a larger number would not fit int16_t.
    if (n >= 0 && n <= 255) set_skin_color_(int16_t(n), parse_color_(value));
  }
}

}  // namespace

// Examples: "#FF8000" gives 0x0080FF and "255128064" gives 0x4080FF, with red in the lowest byte.
int32_t parse_color_(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  int32_t r = 0, g = 0, b = 0;
  // Missing hexadecimal digits read as 0, so "#FF80" is accepted with blue 0.
  if (!text.empty() && text[0] == '#') {
    r = hex_prefix_(part_skin_palette_(text, 1, 2));
    g = hex_prefix_(part_skin_palette_(text, 3, 2));
    b = hex_prefix_(part_skin_palette_(text, 5, 2));
  } else {
    size_t used = 0;
    // Red takes whatever number its group starts with, so "12x" counts as 12 and does not void the
    // colour.
    r = component_(leading_number_(part_skin_palette_(text, 0, 3), used));
    // Green and blue must each be a number as a whole.
    std::string_view gs = part_skin_palette_(text, 3, 3), bs = part_skin_palette_(text, 6, 3);
    const double gv = leading_number_(gs, used);
    // The test for 0 catches an empty group, whose size would equal used: "255128" has no blue and
    // gives 0 as a whole.
    if (used == 0 || used != gs.size()) return 0;
    const double bv = leading_number_(bs, used);
    if (used == 0 || used != bs.size()) return 0;
    g = component_(gv);
    b = component_(bv);
  }
  return std::min(r, 255) | (std::min(g, 255) << 8) | (std::min(b, 255) << 16);
}

void parse_skin_text_bytes_(std::string_view text) {
  // Colours of the previous skin must not survive in keys the new text leaves out.
  skin_.palette = skin_palette_rec_{};
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    // The last line needs no line end; start then moves past the text and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    read_line_(text.substr(start, end - start));
    // CR LF ends one line, as does a lone CR or LF.
    start = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
  }
}

void parse_skin_text_(const std::string& path) {
  std::optional<std::string> text = read_file_bytes_(path, uint64_t(1) << 24);
  // An unread file is parsed as empty text, so the palette is still reset.
  parse_skin_text_bytes_(text ? *text : std::string());
}
