// The rows of the property grid per object kind, and the editor's refresh. The rows are a
// snapshot: they are read from the first selected object of the active page (or from the
// drawing and the active page) at each rebuild and only repainted in between.
#include <charconv>
#include <cmath>

#include "engine/zaz_class.h"
#include "mainwindow/properties/prop_editor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/window/window.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// The row tables hold no values. prop is the number passed to the engine's edit_prop_, type is
// passed on to the grid as it is, and caption is a language key looked up at each rebuild, so rows
// already built keep their old captions until the next one.
struct row_ {
  const char* key;
  const char* caption;
  int32_t type;
  int32_t prop;
};

// A dimension row and the kinds that get it: linear (12), angular (13), reference (14).
struct dim_row_ {
  row_ row;
  // More than one flag may be set. A row is added only when the flag of the selected object's own
  // kind is true, so a new dimension row with a wrong flag goes missing for that kind without any
  // error.
  bool k12, k13, k14;
};

const row_ point_rows_[] = {{"X", "edit.x", 14, 10}, {"Y", "edit.y", 14, 11}};
// clang-format off
const row_ line_rows_[] = {{"X1", "edit.x1", 14, 12}, {"Y1", "edit.y1", 14, 13}, {"X2", "edit.x2", 14, 14},
                           {"Y2", "edit.y2", 14, 15}, {"LE", "edit.lenght", 14, 29}, {"AN", "edit.angle", 12, 28}};
// Shared by curves, polylines, polygons and hatches, so a change here reaches all four. The curve
// and hatch cases append their own rows after these.
const row_ vertex_rows_[] = {{"VC", "edit.vertexs", 10, 33}, {"VI", "edit.vert_id", 10, 34},
                             {"VX", "edit.vert_x", 14, 35}, {"VY", "edit.vert_y", 14, 36}};
const row_ arc_rows_[] = {{"X", "edit.x", 14, 10},  {"Y", "edit.y", 14, 11},  {"R1", "edit.r1", 14, 19},
                          {"R2", "edit.r2", 14, 20}, {"A1", "edit.a1", 12, 21}, {"A2", "edit.a2", 12, 22},
                          {"ROT", "edit.rotate", 12, 27}};
const row_ ellipse_rows_[] = {{"X", "edit.x", 14, 10}, {"Y", "edit.y", 14, 11}, {"R1", "edit.r1", 14, 19},
                              {"R2", "edit.r2", 14, 20}, {"ROT", "edit.rotate", 12, 27}};
// clang-format on
const row_ hatch_rows_[] = {{"SXY", "edit.scale", 14, 26}, {"ROT", "edit.rotate", 12, 27}};
// Properties 30 and 31 depend on the kind: here they are the font height and width, while in
// image_rows_ the same numbers are the picture's height and width. double_prop_ needs the kind for
// this reason.
const row_ text_geo_rows_[] = {
    {"ROT", "edit.rotate", 12, 27}, {"TH", "edit.fonth", 14, 30}, {"TW", "edit.fontw", 12, 31}};
const row_ text_rows_[] = {{"TXT", "edit.text", 7, 101}, {"TXF", "edit.font", 7, 100}};
// clang-format off
const row_ image_rows_[] = {{"X1", "edit.x1", 14, 12}, {"Y1", "edit.y1", 14, 13}, {"X2", "edit.x2", 14, 14},
                            {"Y2", "edit.y2", 14, 15}, {"X3", "edit.x3", 14, 16}, {"Y3", "edit.y3", 14, 17},
                            {"WID", "edit.width", 14, 31}, {"HEI", "edit.height", 14, 30}};
const row_ insert_rows_[] = {{"X", "edit.x", 14, 10},  {"Y", "edit.y", 14, 11}, {"SX", "edit.sx", 14, 24},
                             {"SY", "edit.sy", 14, 25}, {"ROT", "edit.rotate", 12, 27}, {"BNAME", "edit.blockname", 7, 300}};
// clang-format on

const dim_row_ dim_s_rows_[] = {{{"DIM.SN", "edit.dim.name", 7, 200}, true, true, true}};
// clang-format off
const dim_row_ dim_a_rows_[] = {
    {{"DIM.A1", "edit.dim.a1", 20, 201}, true, true, false},  {{"DIM.A2", "edit.dim.a2", 20, 202}, true, true, false},
    {{"DIM.RF", "edit.dim.rf", 20, 203}, false, false, true}, {{"DIM.AS", "edit.dim.asize", 12, 204}, true, true, true},
    {{"DIM.C0", "edit.dim.color0", 21, 205}, true, true, true}, {{"DIM.C1", "edit.dim.color1", 21, 206}, true, true, true},
    {{"DIM.LD1", "edit.dim.line.d1", 17, 207}, true, true, false}, {{"DIM.LD2", "edit.dim.line.d2", 17, 208}, true, true, false},
    {{"DIM.LE1", "edit.dim.line.e1", 17, 209}, true, true, false}, {{"DIM.LE2", "edit.dim.line.e2", 17, 210}, true, true, false}};
const dim_row_ dim_t_rows_[] = {
    {{"DIM.TF", "edit.dim.text.font", 24, 211}, true, true, true},
    {{"DIM.TS", "edit.dim.text.size", 12, 212}, true, true, true},
    {{"DIM.TC0", "edit.dim.text.color", 22, 213}, true, true, true},
    {{"DIM.TC1", "edit.dim.text.bgcol", 23, 214}, true, true, true},
    {{"DIM.TAV", "edit.dim.text.valign", 25, 215}, true, true, true},
    {{"DIM.TAH", "edit.dim.text.halign", 26, 216}, true, true, true},
    {{"DIM.TDS", "edit.dim.text.distance", 12, 217}, true, true, true},
    {{"DIM.THO", "edit.dim.text.horizontal", 17, 218}, true, true, true},
    {{"DIM.TBO", "edit.dim.text.border", 17, 219}, true, true, true}};
// Rows appear in table order, not in order of property number: 225 and 226 stand before 221 so
// that an angular dimension starts with its own type and precision. A linear one gets 12 of these
// rows and an angular one 9.
const dim_row_ dim_u_rows_[] = {
    {{"DIM.U1TLN", "edit.dim.unit.typeln", 27, 220}, true, false, false},
    {{"DIM.U1TAN", "edit.dim.unit.typean", 29, 225}, false, true, false},
    {{"DIM.U1PAN", "edit.dim.unit.precan", 30, 226}, false, true, false},
    {{"DIM.U1SEP", "edit.dim.unit.sep", 7, 221}, true, true, false},
    {{"DIM.U1PLN", "edit.dim.unit.precln", 28, 222}, true, false, false},
    {{"DIM.U1E1", "edit.dim.unit.ext1", 7, 223}, true, true, false},
    {{"DIM.U1E2", "edit.dim.unit.ext2", 7, 224}, true, true, false},
    {{"DIM.U1SCA", "edit.dim.unit.scale", 14, 227}, true, true, false},
    {{"DIM.U2ON", "edit.dim.unit2.on", 17, 228}, true, false, false},
    {{"DIM.U2TLN", "edit.dim.unit2.typeln", 27, 229}, true, false, false},
    {{"DIM.U2PLN", "edit.dim.unit2.precln", 28, 230}, true, false, false},
    {{"DIM.U2E1", "edit.dim.unit2.ext1", 7, 231}, true, true, false},
    {{"DIM.U2E2", "edit.dim.unit2.ext2", 7, 232}, true, true, false},
    {{"DIM.U2SCA", "edit.dim.unit2.scale", 14, 233}, true, true, false}};
// Only the scale row applies to all three kinds; the tolerance rows are for linear dimensions, so
// an angular dimension or a reference shows a single row in this group.
const dim_row_ dim_o_rows_[] = {
    {{"DIM.OSC", "edit.dim.oth.scale", 14, 234}, true, true, true},
    {{"DIM.TON", "edit.dim.oth.tol.on", 17, 235}, true, false, false},
    {{"DIM.TB2", "edit.dim.oth.tol.b2", 17, 236}, true, false, false},
    {{"DIM.TPRC", "edit.dim.oth.tol.prec", 28, 237}, true, false, false},
    {{"DIM.TPRC2", "edit.dim.oth.tol.prec2", 28, 238}, true, false, false},
    {{"DIM.TUP", "edit.dim.oth.tol.up", 14, 239}, true, false, false},
    {{"DIM.TDW", "edit.dim.oth.tol.dw", 14, 240}, true, false, false}};
// clang-format on

// Properties delivered as Doubles (more digits in their text).
bool double_prop_(int32_t kind, int32_t prop) {
  // Property 29 counts as a Double for every kind, but 30 and 31 only on images. A text's font
  // height therefore gets 7 digits and an image's height 15.
  return prop == 29 || prop == 18 || (kind == ot_image_ && (prop == 30 || prop == 31));
}

// Whole numbers in decimal, others with up to `digits` significant digits; "." as the point
// whatever the process locale.
std::string general_(double v, int digits) {
  // Ample for both forms below: the fixed one stays under 1e15, so it has at most 15 digits and a
  // sign, and the general one is held to the requested digits. The result's error code is
  // therefore not tested.
  char buf[400];
  // Whole numbers ignore the digit limit: 12345678 keeps all eight digits even at 7, while
  // 12345678.5 becomes 1.234568e+07. From 1e15 upwards whole numbers take the general form too. A
  // Single such as 0.1, widened to 0.10000000149, comes out as 0.1 again at 7 digits.
  const auto r = std::nearbyint(v) == v && std::fabs(v) < 1e15
                     ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0)
                     : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  // to_chars writes no terminating zero, so the length has to come from r.ptr.
  return std::string(buf, r.ptr);
}

// The value of a property as the row shows it: integers in decimal, Singles with up to 7
// significant digits and Doubles with up to 15, flags as True or False, texts unchanged.
std::string prop_value_text_(const value_& v, int32_t kind, int32_t prop, int32_t type) {
  // Text is tested first, so a text value passes through unchanged even on a flag row. For a flag,
  // any number other than 0 reads True, -1 as well as 1.
  if (v.is_text()) return v.text;
  if (type == 17) return v.number != 0 ? "True" : "False";
  return general_(v.number, double_prop_(kind, prop) ? 15 : 7);
}

}  // namespace

// Works in a fixed order: hide the edit boxes, clear the grid, add groups and their rows, then
// recalculate. It paints nothing itself; ref_edit_ draws the result.
void prop_editor_::build_edit_rows_(bool reset) {
  hide_editors_();
  zaz_class_& e = host_.engine();
  const skin_palette_rec_& p = skin_.palette;
  int32_t rec = 0;
  // The same rec goes into every edit_prop_ call below, so all rows of one rebuild describe one
  // object.
  const int32_t kind = e.select_fobj_(rec);
  window_& panel = host_.panel2();
  e.edit_clear_(0, 0, panel.client_width_(), panel.client_height_(), p.color_prop_r0, p.color_prop_r1, p.color_prop_gbg,
                p.color_prop_bbg, p.color_prop_gtxt, p.color_prop_txt, skin_color_(sc_selected_row_), to_flag_(reset));
  // Returns the group's number, which the row helpers need, so a group has to be created before
  // its rows. Groups appear in the order of these calls.
  const auto group = [&](const char* key, const char* caption) {
    return e.edit_add_group_(key, lang_text_(caption), 0);
  };
  const auto add = [&](int32_t g, const row_& r) {
    e.edit_add_item_(g, r.key, lang_text_(r.caption), r.type,
                     prop_value_text_(e.edit_prop_(rec, r.prop), kind, r.prop, r.type));
  };
  const auto add_all = [&](int32_t g, const auto& rows) {
    for (const row_& r : rows) add(g, r);
  };
  const auto add_dims = [&](int32_t g, const auto& rows) {
    for (const dim_row_& d : rows)
      if ((kind == ot_dimension_ && d.k12) || (kind == ot_angular_dim_ && d.k13) || (kind == ot_reference_ && d.k14))
        add(g, d.row);
  };
  if (kind >= 1 && kind <= 15) {
    // These kinds have a fill colour besides the line colour. The range test relies on the
    // numbering of the kinds from ot_arc_ to ot_hatch_; a kind inserted between them would get the
    // fill row too.
    const bool two = kind == ot_polygon_ || (kind >= ot_arc_ && kind <= ot_hatch_) || kind == ot_block_insert_;
    const int32_t atr = group("ATR", "edit.group.atr");
    add(atr, {"C1", two ? "edit.linecolor" : "edit.color", 1, 1});
    if (two) add(atr, {"C2", "edit.fillcolor", 2, 2});
    add(atr, {"ST", "edit.style", 3, 3});
    add(atr, {"WI", "edit.weight", 4, 4});
    add(atr, {"LA", "edit.layer", 5, 5});
    if (kind >= ot_dimension_ && kind <= ot_reference_) {
      add_dims(group("DIM.S", "edit.group.dim.style"), dim_s_rows_);
      add_dims(group("DIM.A", "edit.group.dim.arrows"), dim_a_rows_);
      add_dims(group("DIM.T", "edit.group.dim.text"), dim_t_rows_);
      // No row of dim_u_rows_ is marked for references, so without this test they would show a
      // group title with nothing under it.
      if (kind != ot_reference_) add_dims(group("DIM.U", "edit.group.dim.units"), dim_u_rows_);
      add_dims(group("DIM.O", "edit.group.dim.other"), dim_o_rows_);
    } else {
      // Created before the switch, so a kind up to 15 that has no case still shows this group, but
      // empty.
      const int32_t geo = group("GEO", "edit.group.geo");
      // clang-format off
      switch (kind) {
        case ot_point_: add_all(geo, point_rows_); break;
        case ot_line_: add_all(geo, line_rows_); break;
        case ot_curve_: add_all(geo, vertex_rows_); add(geo, {"CC", "edit.cclose", 17, 32}); break;
        case ot_polyline_: case ot_polygon_: add_all(geo, vertex_rows_); break;
        case ot_arc_: add_all(geo, arc_rows_); break;
        case ot_circle_: {
          add(geo, {"X", "edit.x", 14, 10});
          add(geo, {"Y", "edit.y", 14, 11});
          // Equal radii are shown as one row on property 19: 5 and 5 give R0, while 5 and 3 give
          // R1 and R2. The choice is made at rebuild time, so a repaint alone doesn't switch
          // between the two forms.
          if (e.edit_prop_(rec, 19) == e.edit_prop_(rec, 20)) {
            add(geo, {"R0", "edit.r", 14, 19});
          } else {
            add(geo, {"R1", "edit.r1", 14, 19});
            add(geo, {"R2", "edit.r2", 14, 20});
          }
          add(geo, {"ROT", "edit.rotate", 12, 27});
          break;
        }
        case ot_ellipse_: add_all(geo, ellipse_rows_); break;
        case ot_hatch_: add_all(geo, vertex_rows_); add_all(geo, hatch_rows_); break;
        case ot_text_: add_all(geo, text_geo_rows_); add_all(group("TXT", "edit.group.txt"), text_rows_); break;
        case ot_image_: add_all(geo, image_rows_); add(group("GEO", "edit.group.img"), {"IMG", "edit.image", 7, 103}); break;
        case ot_block_insert_: add_all(geo, insert_rows_); break;
        default: break;
      }
      // clang-format on
    }
  } else {
    // Reached for any kind outside 1 to 15. These values come from the engine's own getters
    // instead of edit_prop_, so they are turned into text here.
    const int32_t proj = group("PROJ", "edit.group.proj");
    // The colour travels as a decimal number: white, 0xFFFFFF, is stored as 16777215.
    e.edit_add_item_(proj, "PROJ.BGCOL", lang_text_("edit.proj.color"), 111, std::to_string(e.backcolor_()));
    const int32_t page = group("PAGE", "edit.group.page");
    // Read once, so that all page rows describe the same page.
    const int16_t pid = e.page_active_();
    const auto item = [&](const char* key, const char* caption, int32_t type, const std::string& v) {
      e.edit_add_item_(page, key, lang_text_(caption), type, v);
    };
    item("PAGE.TITLE", "edit.page.title", 110, e.page_title_(pid));
    item("PAGE.WIDTH", "edit.page.w", 12, general_(e.page_width_(pid), 7));
    item("PAGE.HEIGHT", "edit.page.h", 12, general_(e.page_height_(pid), 7));
    item("PAGE.PPX", "edit.page.cx", 10, std::to_string(e.page_cx_(pid)));
    item("PAGE.PPY", "edit.page.cy", 10, std::to_string(e.page_cy_(pid)));
    item("PAGE.SCALE", "edit.page.scale", 114, std::to_string(e.page_scale_(pid)));
    item("PAGE.UNIT", "edit.page.unit", 115, std::to_string(e.page_unit_(pid)));
  }
  // Has to follow the last added row, since it works on the finished list.
  e.edit_recalc_();
}

// set_ asks for a rebuild before the repaint; without it the stored rows are drawn again with
// their old values. reset_ has an effect only together with set_.
void prop_editor_::ref_edit_(flag16_ set_, flag16_ reset_) {
  // A request made while another panel is showing is dropped, not remembered, so opening the
  // property editor needs its own call with set_.
  if (host_.side_panel_mode() != 2) return;
  if (is_set_(set_)) build_edit_rows_(is_set_(reset_));
  zaz_class_& e = host_.engine();
  window_& panel = host_.panel2();
  surface_& s = panel.client_surface_();
  dc_ dc(s);
  // Keeps the 24 colour bits and drops whatever the palette entry holds in the top byte.
  const uint32_t bg = static_cast<uint32_t>(skin_.palette.color_background) & 0xFFFFFF;
  panel.set_background_(bg);
  // The surface keeps its last picture and text is drawn with a transparent background, so without
  // this fill the old rows would show through the new ones.
  dc.fill_rectangle_({0, 0, s.width_(), s.height_()}, bg);
  dc.set_bk_mode_(bk_mode_::transparent_);
  font_ f;
  f.face = "Tahoma";  // the platform takes its substitute where not installed
  f.height = -11;     // 8 points
  dc.select_font_(f);
  // Set before edit_draw_ so that the grid's icons come from the shared icon table, at 16 pixels.
  // The lambda captures nothing, so it can't refer to locals that are gone after this call.
  e.edit_icon_painter_([](dc_& d, int32_t x, int32_t y, int32_t id) {
    draw_table_icon_(d, float(x), float(y), 16, id, true_, true_, true_, 0, false_);
  });
  // The yes and no words are looked up at each paint, unlike the row captions.
  e.edit_draw_(panel.client_rect_(), dc, lang_text_("common.yes"), lang_text_("common.no"));
  panel.invalidate_();
}

// Only hides the two controls; a value still being typed is not applied here. Either control may
// have no window, hence the null tests.
void prop_editor_::hide_editors_() {
  if (window_* w = host_.cedit().win_()) w->hide_();
  if (window_* w = host_.tedit().win_()) w->hide_();
}
