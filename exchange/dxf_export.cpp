// DXF export: the pair writer, the name rules, the file frame, HEADER and TABLES.
#include "exchange/dxf_export.h"

#include <charconv>
#include <cmath>
#include <new>
#include <set>

#include "engine/dimensions/format.h"
#include "engine/zaz_class.h"
#include "exchange/dxf_export_parts.h"
#include "exchange/dxf_values.h"
#include "platform/core/codepage.h"
#include "platform/core/file_io.h"
#include "shell/language.h"

namespace exchange_ {

// Shortest form at a given number of significant digits: 0.5 gives ".5", -0.25 gives "-.25" and
// 0.00001 gives "1E-05". The caller must rule out infinities and NaN first, as put_number does,
// because to_chars would print them as words.
std::string dxf_number_form_(double v, int32_t digits) {
  if (v == 0) return "0";  // negative zero too
  char buf[64];
  // The general format counts significant digits, not decimals, drops trailing zeros and switches
  // to the exponent form by magnitude. The result is not NUL-terminated, so the string is built up
  // to res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  std::string s(buf, res.ptr);
  const size_t e = s.find('e');
  if (e != std::string::npos) {
    s[e] = 'E';  // to_chars already gives a sign and at least two exponent digits
  }
  // The zero is dropped only when the point follows it directly, so "10.5" and "0" stay whole.
  // With a minus sign the zero is the second character, hence the separate case.
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return s;
}

namespace {

// DXF is line-based: a pair is one line with the group code and one with the value, so a writer
// that emits a code must also emit exactly one value line.
void put_line(dxf_out_& out, std::string_view line) {
  out.bytes.append(line);
  out.bytes.append("\r\n");
}

// The finite check comes before the code line, so a refused value leaves no lone code behind.
// Writing then goes on with the next pair; out.ok stays false and build_dxf returns it at the end,
// which keeps the file from being saved.
void put_number(dxf_out_& out, int32_t code, double v, int32_t digits) {
  if (!std::isfinite(v)) {
    out.ok = false;
    return;
  }
  put_line(out, std::to_string(code));
  put_line(out, dxf_number_form_(v, digits));
}

}  // namespace

void dxf_write_pair_(dxf_out_& out, int32_t code, int32_t value) {
  put_line(out, std::to_string(code));
  put_line(out, std::to_string(value));
}
// Seven digits hide the noise of widening to double: 0.7f becomes 0.699999988..., which rounds
// back to ".7". With the 15 digits of the double overload that noise would reach the file.
void dxf_write_pair_(dxf_out_& out, int32_t code, float value) { put_number(out, code, value, 7); }
void dxf_write_pair_(dxf_out_& out, int32_t code, double value) { put_number(out, code, value, 15); }

// Trimming and escaping work on UTF-8 and so come before the conversion to the code page. Line
// ends are replaced last, on the final bytes, where one byte is one character and the length does
// not change.
void dxf_write_pair_(dxf_out_& out, int32_t code, std::string_view text) {
  put_line(out, std::to_string(code));
  // A character the code page lacks goes as its escape, which other programs show.
  std::string bytes = utf8_to_cp1250_(dxf_escape_unshown_(dxf_trim_(text)));
  // A stray line end or NUL would split the pair and shift every later one.
  for (char& c : bytes)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  put_line(out, bytes);
}

// Adds at most one to each counter per call, however many characters are affected, and one name
// can raise both. A blank counts as kept although dxf_table_name_ writes it as "_".
void dxf_count_name_(dxf_out_& out, std::string_view own, std::string_view whole) {
  bool changed = false;
  for (size_t pos = 0; pos < own.size() && !changed;) {
    // The start is saved because utf8_next_ moves pos on; an asterisk is accepted only as the very
    // first character.
    const size_t at = pos;
    const char32_t c = utf8_next_(own, pos);
    const bool kept = c < 128 && (std::isalnum(static_cast<int>(c)) || c == ' ' || c == '$' || c == '-' || c == '_');
    changed = !kept && !(at == 0 && c == '*');
  }
  size_t chars = 0;
  // Counts characters, not bytes, so a name with accented letters is not reported as cut merely
  // because its UTF-8 form is longer than 31 bytes.
  for (size_t pos = 0; pos < whole.size(); ++chars) utf8_next_(whole, pos);
  if (changed) ++out.names_changed;
  if (chars > 31) ++out.names_cut;
}

std::string dxf_text_codes_(std::string_view text) {
  std::string out(text);
  // Continues behind the three characters just inserted, so the replacement text is never searched
  // again.
  for (size_t at = 0; (at = out.find(dim_diameter_mark_, at)) != std::string::npos; at += 3)
    out.replace(at, dim_diameter_mark_.size(), "%%c");
  return out;
}

// Each character gives exactly one output byte, so the size test is also the limit in characters,
// a leading asterisk included. "001 - Wall" becomes "001_-_WALL". Definitions and references must
// both go through here, or an entity would name a table entry that does not exist.
std::string dxf_table_name_(std::string_view name, std::string_view empty) {
  std::string out;
  size_t pos = 0;
  if (!name.empty() && name.front() == '*') {
    out += '*';
    pos = 1;
  }
  while (pos < name.size() && out.size() < 31) {
    const char32_t c = utf8_next_(name, pos);
    if (c < 128 && (std::isalnum(static_cast<int>(c)) || c == '$' || c == '-' || c == '_'))
      out += static_cast<char>(std::toupper(static_cast<int>(c)));
    else
      out += '_';
  }
  // A lone asterisk counts as empty too. With the default argument this is what sends an unknown
  // layer to layer "0".
  if (out.empty() || out == "*") return std::string(empty);
  return out;
}

}  // namespace exchange_

using namespace exchange_;

namespace {

std::string upper_ascii(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes of UTF-8 sequences can be where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Pads to at least three digits and never cuts: 7 gives "007", 1234 stays "1234".
std::string three_digits(int32_t n) {
  std::string s = std::to_string(n);
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return s;
}

// Units 0 to 4 become 1 to 5; a value beyond them becomes 0.
int32_t length_unit_number(uint8_t unit) { return unit <= 4 ? unit + 1 : 0; }

// Angle units of the style to DXF: degrees 0, degrees/minutes/seconds 1, radians 2 -> 3,
// grads 3 -> 2, as the import reads them.
int32_t angle_unit_number(uint8_t unit) {
  switch (unit) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    default: return 0;
  }
}

// Turns a show flag into the suppress value that variables such as $DIMSD1 and $DIMSE1 hold: -1
// gives 0, and 0 gives 1.
int32_t flag_plus_one(flag16_ f) { return f + 1; }
int32_t flag_as_one(flag16_ f) { return is_set_(f) ? 1 : 0; }

// In DXF "<>" marks the place of the measured value. Only the text before it is trimmed here, so a
// blank leading the suffix survives: "L=" and " mm" give "L=<> mm". Two empty texts give a plain
// "<>".
std::string dim_text(const std::string& before, const std::string& after) {
  return dxf_text_codes_(std::string(dxf_trim_(before)) + "<>" + after);
}

}  // namespace

// The names for 1 to 4 and the default must match the entries of ltype_table, since layer_record
// refers to them by name. BYBLOCK and BYLAYER are DXF's reserved names and have no entry there.
std::string zaz_class_::dxf_linetype_name_(int32_t style_) const {
  switch (style_) {
    case 1: return "DASH";
    case 2: return "DOT";
    case 3: return "DASH DOT";
    case 4: return "DASH DOT DOT";
    case -3: return "BYBLOCK";
    case -4: return "BYLAYER";
    default: return "SOLID";
  }
}

// Layers count from 1, so index 0 is refused like one past the end, and a missing page or layer
// gives an empty name. Layer 3 titled "Walls" gives "003 - WALLS"; the number keeps layers of one
// page apart when their titles are equal. With an empty title the outer trim leaves "003 -".
std::string zaz_class_::dxf_page_layer_name_(int32_t page_, int32_t layer_) const {
  const page_rec_* p = page_ptr_(page_);
  if (!p || layer_ < 1 || layer_ >= static_cast<int32_t>(p->layers.size())) return {};
  const std::string title(dxf_trim_(p->layers[static_cast<size_t>(layer_)].title));
  return upper_ascii(std::string(dxf_trim_(three_digits(layer_) + " - " + title)));
}

std::string zaz_class_::dxf_layer_name_(int32_t layer_) const { return dxf_page_layer_name_(pages.active, layer_); }

// Blocks count from 1 up to and including block_count; other numbers give an empty name. A name
// starting with an asterisk is anonymous and goes without the number, because the asterisk must
// stay in front for dxf_table_name_ to keep it.
std::string zaz_class_::dxf_block_name_(int32_t block_) const {
  if (block_ < 1 || block_ > library.block_count()) return {};
  const std::string& name = library.blocks[static_cast<size_t>(block_)].name;
  if (!name.empty() && name.front() == '*') return std::string(dxf_trim_(name));
  return std::string(dxf_trim_(three_digits(block_) + " - " + std::string(dxf_trim_(name))));
}

int32_t zaz_class_::block_member_count_(int32_t block_) const {
  if (block_ < 1 || block_ > library.block_count()) return 0;
  return library.blocks[static_cast<size_t>(block_)].member_count();
}

// A CR LF pair becomes one blank, while a lone CR or LF becomes a blank of its own: "a\r\nb" gives
// "a b", but "a\n\nb" gives two blanks. Working by bytes is fine, as these values never occur
// inside a UTF-8 sequence.
std::string zaz_class_::flatten_line_breaks_(const std::string& text_) {
  std::string s;
  s.reserve(text_.size());
  for (size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
      s += ' ';
      ++i;
    } else {
      s += (c == '\r' || c == '\n') ? ' ' : c;
    }
  }
  return s;
}

namespace {

void header_section(zaz_class_& e, dxf_out_& o) {
  // Style 0 supplies the dimension variables of the header; dimstyle_table starts at 1 and leaves
  // it out.
  const dimstyle_rec_& s = e.styles.styles[0];
  // Only copies the extents, so calc_extents_ has to run before this section, as build_dxf
  // arranges.
  const float x1 = e.extents.x1, y1 = e.extents.y1, x2 = e.extents.x2, y2 = e.extents.y2;
  auto var = [&](const char* name) { dxf_write_pair_(o, 9, name); };
  auto color = [&](int32_t c) { return e.dxf_color_to_aci_(c); };
  dxf_write_pair_(o, 0, "SECTION");
  dxf_write_pair_(o, 2, "HEADER");
  var("$ACADVER"), dxf_write_pair_(o, 1, "AC1009");
  var("$DWGCODEPAGE"), dxf_write_pair_(o, 1, "ansi_1250");
  var("$INSBASE");
  dxf_write_pair_(o, 10, 0), dxf_write_pair_(o, 20, 0), dxf_write_pair_(o, 30, 0);
  var("$LIMMIN"), dxf_write_pair_(o, 10, x1), dxf_write_pair_(o, 20, y1);
  var("$LIMMAX"), dxf_write_pair_(o, 10, x2), dxf_write_pair_(o, 20, y2);
  var("$EXTMIN"), dxf_write_pair_(o, 10, x1), dxf_write_pair_(o, 20, y1);
  var("$EXTMAX"), dxf_write_pair_(o, 10, x2), dxf_write_pair_(o, 20, y2);
  // The arrow numbers go out as text, through to_string, because these variables hold names.
  var("$DIMBLK"), dxf_write_pair_(o, 1, std::to_string(s.arrow_ref));
  var("$DIMBLK1"), dxf_write_pair_(o, 1, std::to_string(s.arrow1));
  var("$DIMBLK2"), dxf_write_pair_(o, 1, std::to_string(s.arrow2));
  var("$DIMASZ"), dxf_write_pair_(o, 40, s.arrow_size);
  var("$DIMCLRD"), dxf_write_pair_(o, 70, color(s.dimline_color));
  var("$DIMLWD"), dxf_write_pair_(o, 70, int32_t{s.dimline_width});
  var("$DIMSD1"), dxf_write_pair_(o, 70, flag_plus_one(s.dimline_show1));
  var("$DIMSD2"), dxf_write_pair_(o, 70, flag_plus_one(s.dimline_show2));
  var("$DIMCLRE"), dxf_write_pair_(o, 70, color(s.extline_color));
  var("$DIMLWE"), dxf_write_pair_(o, 70, int32_t{s.extline_width});
  var("$DIMSE1"), dxf_write_pair_(o, 70, flag_plus_one(s.extline_show1));
  var("$DIMSE2"), dxf_write_pair_(o, 70, flag_plus_one(s.extline_show2));
  var("$DIMLFAC"), dxf_write_pair_(o, 40, s.length_factor);
  var("$DIMSCALE"), dxf_write_pair_(o, 40, s.size_factor);
  var("$DIMCLRT"), dxf_write_pair_(o, 70, color(s.text_color));
  var("$DIMTXT"), dxf_write_pair_(o, 40, s.text_height);
  var("$DIMJUST"), dxf_write_pair_(o, 70, int32_t{s.text_adj_h});
  var("$DIMTAD"), dxf_write_pair_(o, 70, int32_t{s.text_adj_v});
  var("$DIMGAP"), dxf_write_pair_(o, 40, s.text_gap);
  var("$DIMLUNIT"), dxf_write_pair_(o, 70, length_unit_number(s.unit));
  var("$DIMAUNIT"), dxf_write_pair_(o, 70, angle_unit_number(s.angle_unit));
  var("$DIMDSEP"), dxf_write_pair_(o, 70, int32_t{s.decimal_sep});
  var("$DIMPOST"), dxf_write_pair_(o, 1, dim_text(s.prefix, s.suffix));
  var("$DIMALT"), dxf_write_pair_(o, 70, flag_as_one(s.alt_show));
  var("$DIMAPOST"), dxf_write_pair_(o, 1, dim_text(s.alt_prefix, s.alt_suffix));
  var("$DIMTOL"), dxf_write_pair_(o, 70, flag_as_one(s.tol_show));
  var("$DIMLIM"), dxf_write_pair_(o, 70, flag_as_one(s.tol_limits));
  var("$DIMTP"), dxf_write_pair_(o, 40, s.tol_upper);
  var("$DIMTM"), dxf_write_pair_(o, 40, s.tol_lower);
  dxf_write_pair_(o, 0, "ENDSEC");
}

// Positive elements are dashes and negative ones gaps. The length must equal the sum of their
// absolute values: DASH DOT has 5 + 2.5 + 1 + 2.5 = 11.
struct linetype_def_ {
  const char* name;
  const char* description;
  float length;
  std::vector<float> elements;
};

void ltype_table(dxf_out_& o) {
  static const linetype_def_ types[] = {
      {"SOLID", "__________", 0, {}},
      {"DASH", "Dash _ _ _ _ _ _", 10, {5, -5}},
      {"DOT", "Dot . . . . . .", 3.5f, {1, -2.5f}},
      {"DASH DOT", "_ . _ . _ .", 11, {5, -2.5f, 1, -2.5f}},
      {"DASH DOT DOT", "_ . . _ . . _ . .", 14.5f, {5, -2.5f, 1, -2.5f, 1, -2.5f}},
  };
  dxf_write_pair_(o, 0, "TABLE");
  dxf_write_pair_(o, 2, "LTYPE");
  for (const linetype_def_& t : types) {
    dxf_write_pair_(o, 0, "LTYPE");
    // Goes through the same name rule as the reference in layer_record, so "DASH DOT" is
    // "DASH_DOT" in both places.
    dxf_write_pair_(o, 2, dxf_table_name_(t.name));
    dxf_write_pair_(o, 3, t.description);
    dxf_write_pair_(o, 70, 0);
    dxf_write_pair_(o, 72, 65);
    dxf_write_pair_(o, 40, t.length);
    dxf_write_pair_(o, 73, static_cast<int32_t>(t.elements.size()));
    for (float d : t.elements) dxf_write_pair_(o, 49, d);
  }
  dxf_write_pair_(o, 0, "ENDTAB");
}

// A null layer stands for layer "0" and gets defaults: not locked, colour 7 and line style 0,
// which is SOLID.
void layer_record(zaz_class_& e, dxf_out_& o, const std::string& name, const layer_rec_* l) {
  dxf_write_pair_(o, 0, "LAYER");
  dxf_write_pair_(o, 2, name);
  // Bit 4 of the layer flags means locked in DXF.
  dxf_write_pair_(o, 70, l && !is_set_(l->editable) ? 4 : 0);
  // A layer needs a real colour number; automatic (black or white) is number 7.
  int32_t aci = l ? e.dxf_color_to_aci_(l->draw_color) : 7;
  if (aci < 1 || aci > 255) aci = 7;
  dxf_write_pair_(o, 62, aci);
  dxf_write_pair_(o, 6, dxf_table_name_(e.dxf_linetype_name_(l ? l->line_style : 0)));
}

// The active page's layers in order, then the layers of other pages that objects use,
// then layer "0" when some object's layer does not exist.
void layer_table(zaz_class_& e, dxf_out_& o) {
  dxf_write_pair_(o, 0, "TABLE");
  dxf_write_pair_(o, 2, "LAYER");
  std::set<std::string> written;
  auto write = [&](int32_t page, int32_t layer) {
    const std::string whole = e.dxf_page_layer_name_(page, layer);
    const std::string name = dxf_table_name_(whole);
    // The name as written decides, so a layer of another page with the same number and title
    // shares the record of the first one met.
    if (!written.insert(name).second) return;
    const page_rec_* p = e.page_ptr_(page);
    // A name other than "0" proves that the page and the layer exist, since dxf_page_layer_name_
    // returns an empty name for missing ones. That makes the index into layers valid here and
    // below.
    if (name != "0" && p) dxf_count_name_(o, dxf_trim_(p->layers[static_cast<size_t>(layer)].title), whole);
    const layer_rec_* l = name == "0" || !p ? nullptr : &p->layers[static_cast<size_t>(layer)];
    layer_record(e, o, name, l);
  };
  // The active page goes first, so its colour and line style win when a layer of another page has
  // the same name.
  for (int32_t n = 1; n <= e.layers_count_(); ++n) write(e.pages.active, n);
  for (int32_t r = 1; r <= dxf_last_record_(e); ++r) {
    const object_rec_& ob = e.object_(r);
    // Objects that are not written add no layer, so the table gets no record on their account
    // alone.
    if (dxf_entity_written_(ob)) write(ob.page, ob.layer);
  }
  dxf_write_pair_(o, 0, "ENDTAB");
}

// Defines the two text styles with their width factors, 1 for STANDARD and .7 for the other, whose
// name comes from dxf_text_style_name_ rather than from a literal here.
void style_table(dxf_out_& o) {
  dxf_write_pair_(o, 0, "TABLE");
  dxf_write_pair_(o, 2, "STYLE");
  dxf_write_pair_(o, 0, "STYLE");
  dxf_write_pair_(o, 2, "STANDARD");
  dxf_write_pair_(o, 41, 1);
  dxf_write_pair_(o, 0, "STYLE");
  dxf_write_pair_(o, 2, dxf_text_style_name_());
  dxf_write_pair_(o, 41, 0.7f);
  dxf_write_pair_(o, 0, "ENDTAB");
}

// Writes the styles from 1 on, with the same conversion helpers as the header, so that a setting
// has the same value in a table record as in its header variable, only under another group code.
void dimstyle_table(zaz_class_& e, dxf_out_& o) {
  dxf_write_pair_(o, 0, "TABLE");
  dxf_write_pair_(o, 2, "DIMSTYLE");
  std::set<std::string> names;
  auto color = [&](int32_t c) { return e.dxf_color_to_aci_(c); };
  for (int32_t n = 1; n <= e.dimstyles_count_(); ++n) {
    const dimstyle_rec_& s = e.styles.styles[static_cast<size_t>(n)];
    std::string name = dxf_table_name_(s.name, "DIMSTYLE");
    dxf_count_name_(o, dxf_trim_(s.name), s.name);
    // Names that differ only in characters the version lacks would merge two styles.
    while (!names.insert(name).second) name = dxf_table_name_(name + "_" + std::to_string(n));
    dxf_write_pair_(o, 0, "DIMSTYLE");
    dxf_write_pair_(o, 2, name);
    dxf_write_pair_(o, 5, std::to_string(s.arrow_ref));
    dxf_write_pair_(o, 6, std::to_string(s.arrow1));
    dxf_write_pair_(o, 7, std::to_string(s.arrow2));
    dxf_write_pair_(o, 41, s.arrow_size);
    dxf_write_pair_(o, 176, color(s.dimline_color));
    dxf_write_pair_(o, 281, flag_plus_one(s.dimline_show1));
    dxf_write_pair_(o, 282, flag_plus_one(s.dimline_show2));
    dxf_write_pair_(o, 177, color(s.extline_color));
    dxf_write_pair_(o, 75, flag_plus_one(s.extline_show1));
    dxf_write_pair_(o, 76, flag_plus_one(s.extline_show2));
    dxf_write_pair_(o, 144, s.length_factor);
    dxf_write_pair_(o, 40, s.size_factor);
    dxf_write_pair_(o, 178, color(s.text_color));
    dxf_write_pair_(o, 140, s.text_height);
    dxf_write_pair_(o, 280, int32_t{s.text_adj_h});
    dxf_write_pair_(o, 77, int32_t{s.text_adj_v});
    dxf_write_pair_(o, 147, s.text_gap);
    dxf_write_pair_(o, 277, length_unit_number(s.unit));
    dxf_write_pair_(o, 275, angle_unit_number(s.angle_unit));
    dxf_write_pair_(o, 278, int32_t{s.decimal_sep});
    dxf_write_pair_(o, 3, dim_text(s.prefix, s.suffix));
    dxf_write_pair_(o, 170, flag_as_one(s.alt_show));
    dxf_write_pair_(o, 4, dim_text(s.alt_prefix, s.alt_suffix));
    dxf_write_pair_(o, 71, flag_as_one(s.tol_show));
    dxf_write_pair_(o, 72, flag_as_one(s.tol_limits));
    dxf_write_pair_(o, 47, s.tol_upper);
    dxf_write_pair_(o, 48, s.tol_lower);
  }
  dxf_write_pair_(o, 0, "ENDTAB");
}

}  // namespace

namespace {

// What the user is told of a file written: the objects left out, then what it holds in
// another form, each with its count; nothing when it holds the drawing as it is.
struct export_told_ {
  std::string key, detail;
};

// An empty key in the result means there is nothing to tell. Objects left out take the key when
// there are any, and the changed forms are then appended to the detail under their own heading;
// otherwise the changes take the key themselves.
export_told_ export_told(const dxf_out_& o) {
  const auto name = [](std::string_view key) { return lang_text_(key); };
  export_told_ t;
  if (!o.left_out.empty()) t = {"message.exportleftout", kind_counts_text_(o.left_out, name)};
  std::vector<std::pair<std::string_view, int64_t>> changed;
  if (o.names_changed > 0) changed.emplace_back("message.exportchanged.names", o.names_changed);
  if (o.names_cut > 0) changed.emplace_back("message.exportchanged.cut", o.names_cut);
  if (o.other_page_objects > 0) changed.emplace_back("message.exportchanged.pages", o.other_page_objects);
  if (changed.empty()) return t;
  const std::string list = kind_counts_text_(changed, name);
  if (t.key.empty()) return {"message.exportchanged", list};
  t.detail.append("\r\n").append(lang_text_("message.exportchanged")).append("\r\n").append(list);
  return t;
}

// The whole file in memory; false when a record cannot be written. `told` gets what the file
// lacks, for the user.
bool build_dxf(zaz_class_& e, dxf_out_& o, export_told_& told) {
  e.dxf_aci_palette_();
  // Must come before header_section, which reads the extents into the limits and extents
  // variables.
  e.calc_extents_(false_, true_, false_, 0);
  header_section(e, o);
  dxf_write_pair_(o, 0, "SECTION");
  dxf_write_pair_(o, 2, "TABLES");
  ltype_table(o);
  layer_table(e, o);
  style_table(o);
  dimstyle_table(e, o);
  dxf_write_pair_(o, 0, "ENDSEC");
  // A failing section stops the build at once with `told` still empty. A value that was not finite
  // does not stop it and shows only in o.ok below.
  if (!dxf_blocks_section_(e, o) || !dxf_entities_section_(e, o)) return false;
  dxf_write_pair_(o, 0, "EOF");
  // Taken only after all sections, because the counters in `o` go on growing while they are
  // written.
  told = export_told(o);
  return o.ok;
}

}  // namespace

bool zaz_class_::export_dxf_(const std::string& file_) {
  work_begin_();
  file.memory_refused = false;
  export_told_ told;
  // Short of memory the export is refused whole: the file it would replace stays as it was.
  try {
    dxf_out_ o;
    // Saving is tried only after a complete build, so a failed one does not touch the target file.
    // The buffer lives inside the try block and is already freed when the handler below runs.
    if (!build_dxf(*this, o, told) || !save_file_atomic_(file_, o.bytes, &file.save_error)) return false;
  } catch (const std::bad_alloc&) {
    memory_refuse_();
    return false;
  }
  // Written, but not as the drawing holds it: the user is told before relying on it.
  if (!told.key.empty()) {
    // The file is saved by now, so running out of memory while showing the message must not turn
    // the success into a failure.
    try {
      message_(told.key, told.detail);
    } catch (const std::bad_alloc&) {
    }
  }
  return true;
}
