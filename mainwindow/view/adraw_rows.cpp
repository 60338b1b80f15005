// Rows of the tool panel: the conversion every tool reads them with, and the table of each
// tool's rows_adraw_rows in their fixed order (tools address rows_adraw_rows by position, so order is binding).
#include "mainwindow/view/adraw_rows.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/tools/tool_table.h"
#include "platform/services/screen.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {

// A fixed set that does not depend on the locale; a no-break space is not in it and so ends a
// number.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The whole text as a number in the given notation, or false. A grouping separator counts
// only between digits and before exactly three digits, so "7.25" is never read as 725.
bool whole_number_adraw_rows(const std::string& t, char decimal, char grouping, double& out) {
  // b and e bound the text without its outer blanks. A blank further inside is accepted only as a
  // grouping separator.
  size_t b = 0, e = t.size();
  while (b < e && blank(t[b])) ++b;
  while (e > b && blank(t[e - 1])) --e;
  // Collects the number as strtod wants it: "." for the decimal sign and no grouping.
  std::string s;
  size_t i = b;
  if (i < e && (t[i] == '+' || t[i] == '-')) s += t[i++];
  // Counts digits on both sides of the decimal sign, so with a decimal comma "5," and ",5" pass
  // but a lone "," or "-" does not.
  int digits = 0;
  while (i < e) {
    const char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      s += c, ++digits, ++i;
    } else if (c == grouping && grouping != decimal && digits > 0 && i + 3 <= e &&
               std::isdigit(static_cast<unsigned char>(t[i + 1])) &&
               std::isdigit(static_cast<unsigned char>(t[i + 2])) &&
               std::isdigit(static_cast<unsigned char>(t[i + 3])) &&
               (i + 4 >= e || !std::isdigit(static_cast<unsigned char>(t[i + 4])))) {
      // Drops the separator: with grouping ",", "1,234" gives 1234, while "7,25" and "1,2345" stop
      // the loop at the comma. When i + 3 equals e, t[i + 3] is a trimmed blank or the string's
      // closing zero, so the digit test fails without leaving the string.
      ++i;
    } else {
      break;
    }
  }
  if (i < e && t[i] == decimal) {
    s += '.', ++i;
    while (i < e && std::isdigit(static_cast<unsigned char>(t[i]))) s += t[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < e && (t[i] == 'e' || t[i] == 'E')) {
    s += 'e', ++i;
    if (i < e && (t[i] == '+' || t[i] == '-')) s += t[i++];
    int exp_digits = 0;
    while (i < e && std::isdigit(static_cast<unsigned char>(t[i]))) s += t[i++], ++exp_digits;
    // "2e" is refused here, whereas leading_number reads it as 2.
    if (exp_digits == 0) return false;
  }
  // Anything left over, such as the unit in "12mm", refuses the whole text; out is written only on
  // success.
  if (i != e) return false;
  out = std::strtod(s.c_str(), nullptr);
  return true;
}

// The number at the start of the text with "." as the decimal point; blanks anywhere are
// skipped, &H and &O read hexadecimal and octal digits; 0 when there is none.
double leading_number(const std::string& t) {
  // Blanks go first, so "1 2" reads as 12.
  std::string s;
  for (char c : t)
    if (!blank(c)) s += c;
  if (s.size() >= 2 && s[0] == '&') {
    const char r = char(std::toupper(static_cast<unsigned char>(s[1])));
    // "&H1F" gives 31 and "&O17" gives 15; another letter after & gives 0.
    const int base = r == 'H' ? 16 : r == 'O' ? 8 : 0;
    if (base == 0) return 0;
    double v = 0;
    for (size_t i = 2; i < s.size(); ++i) {
      const int c = std::toupper(static_cast<unsigned char>(s[i]));
      const int d = std::isdigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
      // The first character that is no digit of the base ends the number: "&O18" gives 1.
      if (d >= base) break;
      v = v * base + d;
    }
    return v;
  }
  std::string n;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) n += s[i++];
  int digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    n += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n += s[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // The exponent is built apart and joined only if it has digits, so "3em" reads as 3.
    std::string x = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) x += s[j++];
    const size_t start = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) x += s[j++];
    if (j > start) n += x;
  }
  return std::strtod(n.c_str(), nullptr);
}

// A result a float cannot hold reads as 0 rather than infinity.
float to_single(double v) {
  // 1e39 exceeds the largest float, about 3.4e38, and so gives 0.
  const float f = static_cast<float>(v);
  return std::isfinite(f) ? f : 0.0f;
}

// Only the first character of the separator is used.
char user_decimal_adraw_rows() {
  const std::string d = decimal_separator_();
  return d.empty() ? '.' : d[0];
}

}  // namespace

// The strict reading comes first, then the lenient one. With a decimal comma "7,25" passes the
// first; "7.25" fails it, and leading_number still gives 7.25. With a decimal point "7,25" falls
// through and gives 7.
float text_to_single_in_(const std::string& text, char decimal, char grouping) {
  double v = 0;
  if (whole_number_adraw_rows(text, decimal, grouping, v)) return to_single(v);
  return to_single(leading_number(text));
}

// With a decimal comma a space groups, so "1 234,5" gives 1234.5; otherwise a comma does, as in
// "1,234.5".
float text_to_single_(const std::string& text) {
  const char d = user_decimal_adraw_rows();
  return text_to_single_in_(text, d, d == ',' ? ' ' : ',');
}

// The strict reading alone, for callers that must tell a bad entry from 0: "12mm" is false here,
// although text_to_single_ gives 12. out keeps its value on failure.
bool text_is_number_(const std::string& text, float& out) {
  const char d = user_decimal_adraw_rows();
  double v = 0;
  if (!whole_number_adraw_rows(text, d, d == ',' ? ' ' : ',', v) || !std::isfinite(float(v))) return false;
  out = float(v);
  return true;
}

double text_leading_number_(const std::string& text) { return leading_number(text); }

// Skips the user's separators, so "1,234" counts as 1; a number to_int_even_ refuses gives 0.
int32_t text_to_count_(const std::string& text) {
  int32_t n = 0;
  return to_int_even_(leading_number(text), n) ? n : 0;
}

std::string format_fixed_(double n, int32_t decimals, bool regional) {
  if (!std::isfinite(n)) n = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", int(decimals), n);
  std::string s = buf;
  // Drops the sign of a value rounded to zero: -0.001 with two decimals prints "-0.00" and becomes
  // "0.00", while "-0.01" keeps its sign.
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  if (regional) {
    const char d = user_decimal_adraw_rows();
    for (char& c : s)
      if (c == '.') c = d;
  }
  return s;
}

std::string format_coordinate_(double n) {
  if (!std::isfinite(n) || std::fabs(n) < 1e7) return format_fixed_(n, 6, true);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6E", n);
  std::string s = buf;
  const char d = user_decimal_adraw_rows();
  for (char& c : s)
    if (c == '.') c = d;
  return s;
}

// Saving and restoring a tool's panel values must both use this key, or the values typed are not
// found again.
std::string current_tool_key_(const std::string& tool_name) {
  size_t b = 0, e = tool_name.size();
  while (b < e && tool_name[b] == ' ') ++b;
  while (e > b && tool_name[e - 1] == ' ') --e;
  return tool_name.substr(b, e - b);
}

int32_t adraw_row_height_(int32_t kind) {
  // clang-format off
  switch (kind) {
    // An unlisted kind gets height 0, so a new kind of row needs its height here.
    case 0: return 16;
    case 1: case 5: return 40;
    case 2: case 3: case 4: return 25;
    default: return 0;
  }
  // clang-format on
}

// Each row starts at the group's last bottom edge, so the order of the calls is the order on the
// panel.
int32_t add_adraw_row_(xcpanelbox_& panel, int32_t gid, const adraw_row_rec_& row) {
  const int32_t top = panel.lastbottom_(gid);
  return panel.add_item_(gid, row.key, row.kind, row.caption, to_flag_(row.checked), row.text, 0, 0, top, 110,
                         adraw_row_height_(row.kind), 2, 0, 5, 0, false_, row.tip, to_flag_(row.enabled));
}

namespace {

// Builds the rows_adraw_rows of one tool into the group.
class row_builder {
 public:
  row_builder(xcpanelbox_& p, int32_t gid) : p_(p), gid_(gid) {}

  // The tip's text key is the caption's plus ".tip": "adraw.copy" needs "adraw.copy.tip" as well.
  void row(const char* key, int32_t kind, const char* caption, const std::string& text = "0.00", bool enabled = true) {
    const std::string c = caption;
    add_adraw_row_(p_, gid_, {key, kind, lang_text_(c), false, text, lang_text_(c + ".tip"), enabled});
  }
  void check(const char* key, const char* caption) { row(key, 3, caption); }
  void button(const char* key, const char* caption) { row(key, 2, caption, ""); }
  // An item that is not a row: an icon button or a frame at a fixed place.
  void extra(const char* key, int32_t kind, const std::string& caption, const char* icon, int32_t x, int32_t y,
             int32_t w, int32_t h, bool enabled) {
    // A null icon name becomes 0, the value add_adraw_row_ passes for rows without an icon.
    const int32_t ico = icon ? kept_icon_(icon) : 0;
    p_.add_item_(gid_, key, kind, caption, false_, "", ico, x, y, w, h, 0, 0, 0, 0, false_, "", to_flag_(enabled));
  }
  void hatch_button(bool enabled) {
    extra("AD_HATCH", 2, lang_text_("adraw.hatch"), "zaz.d2d.10.0.ico", 10, p_.lastbottom_(gid_) + 4, 97, 24, enabled);
  }
  // The optional hatch fill of closed figures: off until "AD_FHATCH" is checked.
  void fill_rows() {
    // The three items after the check box start disabled, unlike those of the HATCH tool.
    check("AD_FHATCH", "adraw.fhatch");
    hatch_button(false);
    row("AD_SCALE", 5, "adraw.scale", format_fixed_(1, 2, true), false);
    row("AD_ROTATE", 5, "adraw.rotate", format_fixed_(0, 2, true), false);
  }
  void length_angle() {
    row("AD_LENGTH", 1, "adraw.length");
    row("AD_ANGLE", 1, "adraw.angle");
  }

 private:
  xcpanelbox_& p_;
  int32_t gid_;
};

void build_rows(row_builder& b, tool_rows_ rows_adraw_rows, const adraw_context_rec_& c) {
  // Two decimals with the user's decimal sign, for defaults set from a number.
  const auto f = [](double n) { return format_fixed_(n, 2, true); };
  switch (rows_adraw_rows) {
    case tool_rows_::none: break;
    case tool_rows_::move:
      b.length_angle();
      b.check("AD_COPY", "adraw.copy");
      break;
    case tool_rows_::rotate:
      b.row("AD_ROTATE", 1, "adraw.rotate");
      b.check("AD_COPY", "adraw.copy");
      break;
    case tool_rows_::scale:
      b.check("AD_LOCKXY", "adraw.scalelock");
      b.row("AD_SCALEX", 1, "adraw.scalex");
      b.row("AD_SCALEY", 1, "adraw.scaley");
      b.check("AD_COPY", "adraw.copy");
      break;
    case tool_rows_::array_rect:
      b.row("AD_COLS", 5, "adraw.cols", "2");
      b.row("AD_ROWS", 5, "adraw.rows", "2");
      b.row("AD_DISTX", 5, "adraw.distancex", "100");
      b.row("AD_DISTY", 5, "adraw.distancey", "100");
      break;
    case tool_rows_::array_circ:
      b.row("AD_COLS", 5, "adraw.cols", "3");
      b.row("AD_ROWS", 5, "adraw.rows", "4");
      b.row("AD_DISTX", 5, "adraw.distancex", "100");
      b.row("AD_ANGLE", 5, "adraw.rotaterow", "15");
      break;
    case tool_rows_::points:
      b.length_angle();
      b.row("AD_MLINE", 1, "adraw.mline");
      b.row("AD_PCOUNT", 5, "adraw.pcount", "3");
      break;
    case tool_rows_::line:
    case tool_rows_::polyline:
      b.length_angle();
      b.row("AD_MLINE", 1, "adraw.mline");
      if (rows_adraw_rows == tool_rows_::polyline) b.button("AD_PU", "adraw.pundo");
      break;
    case tool_rows_::curve:
      b.length_angle();
      b.check("AD_CLOSE", "adraw.close");
      break;
    case tool_rows_::rectangle:
      b.row("AD_WIDTH", 1, "adraw.width");
      b.row("AD_HEIGHT", 1, "adraw.height");
      b.row("AD_MLINE", 1, "adraw.mline");
      b.fill_rows();
      break;
    case tool_rows_::polygon:
      b.length_angle();
      b.row("AD_MLINE", 1, "adraw.mline");
      b.fill_rows();
      b.button("AD_PU", "adraw.pundo");
      break;
    case tool_rows_::arc:
    case tool_rows_::radius:
      b.row("AD_RADIUS", 1, "adraw.radius");
      // ARC.3P has the radius rows, so it shows no angle rows, unlike ARC.R and ARC.2P.
      if (rows_adraw_rows == tool_rows_::arc) {
        b.row("AD_ANG1", 5, "adraw.ang1", "0");
        b.row("AD_ANG2", 5, "adraw.ang2", "270");
      }
      b.fill_rows();
      break;
    case tool_rows_::ellipse:
      b.row("AD_RADIUSX", 1, "adraw.radiusx");
      b.row("AD_RADIUSY", 1, "adraw.radiusy");
      b.fill_rows();
      break;
    case tool_rows_::text:
      b.row("AD_TEXTV", 5, "adraw.text", c.ddraw_text);
      // The frame is 48 wide and holds two buttons of 24: 59 + 24 = 83 and 83 + 24 = 107, its
      // right edge.
      b.extra("FBG", 6, "", nullptr, 59, 40, 48, 24, true);
      b.extra("AD_TEXTV.TEXT", 2, "", "zaz.d2d.11.0.ico", 59, 40, 24, 24, true);
      b.extra("AD_TEXTV.FONT", 2, "", "zaz.fnt.00.0.ico", 83, 40, 24, 24, true);
      b.row("AD_TH", 5, "adraw.theight", f(10));
      b.row("AD_TS", 5, "adraw.tscalex", f(1));
      b.row("AD_ROT", 5, "adraw.rotate", f(0));
      break;
    case tool_rows_::block:
      b.row("AD_SCALEX", 5, "adraw.scalex");
      b.row("AD_SCALEY", 5, "adraw.scaley");
      b.row("AD_ROTATE", 5, "adraw.rotate");
      break;
    case tool_rows_::bgroup: b.row("AD_BGROUP", 5, "adraw.bgroup", ""); break;
    case tool_rows_::dim_offset:
      b.length_angle();
      // Must stay the third row, since ref_adraw_ reads the offset as item 3.
      b.row("AD_DIST", 1, "adraw.distance");
      break;
    case tool_rows_::dim_text:
      b.length_angle();
      b.row("AD_TEXTV", 5, "adraw.text", c.ddraw_text);
      break;
    case tool_rows_::image:
      b.extra("AD_IMAGE", 2, lang_text_("adraw.browse"), "zaz.std.02.0.ico", 0, 0, 108, 32, true);
      b.row("AD_WIDTH", 1, "adraw.width", f(c.image_w));
      b.row("AD_HEIGHT", 1, "adraw.height", f(c.image_h));
      break;
    case tool_rows_::vslash: b.row("AD_DIST", 5, "adraw.distance", f(10)); break;
    case tool_rows_::vround: b.row("AD_RADIUS", 5, "adraw.radius", f(10)); break;
    case tool_rows_::hatch:
      b.length_angle();
      b.hatch_button(true);
      b.row("AD_SCALE", 5, "adraw.scale", f(1));
      b.row("AD_ROTATE", 5, "adraw.rotate", f(0));
      break;
  }
}

}  // namespace

// Rebuilds the group from nothing for the current tool, so typed values survive only if
// save_settings_ ran before, as ribbon_popup_item_ does.
void ref_adraw_(xcpanelbox_& panel, const adraw_context_rec_& ctx) {
  const int32_t gid = panel.group2gid_("ADRAW");
  if (gid < 1) return;
  // gid was read before this and is used after it, so erasing has to leave the group its id.
  panel.erase_group_("ADRAW");
  row_builder b(panel, gid);
  const tool_code_rec_* t = tool_record_(ctx.tool_name);
  const tool_rows_ rows_adraw_rows = t ? t->rows : tool_rows_::none;
  build_rows(b, rows_adraw_rows, ctx);
  // Item 3 below is addressed without a group, so this group must come first.
  panel.move2begin_("ADRAW");
  // Restoring follows the building, because the saved values replace the defaults of rows that
  // already exist.
  panel.restore_settings_(current_tool_key_(ctx.tool_name));
  // An aligned dimension restored with an offset of 0 starts at 10.
  if (rows_adraw_rows == tool_rows_::dim_offset && panel.valid_item_(3) && text_to_single_(panel.textv_(3)) == 0)
    panel.textv_(3, format_fixed_(10, 2, true));
  // Comes last, so the panel is redrawn with the restored values and the corrected offset.
  panel.refresh_();
}
