// HEADER variables and the LAYER, LTYPE and DIMSTYLE tables of a DXF file.
#include <cmath>

#include "engine/model/dimstyle_props.h"
#include "engine/zaz_class.h"
#include "exchange/dxf_import.h"
#include "exchange/dxf_tables.h"

using namespace exchange_;

namespace {

// Turns DXF header variables and table records, already gathered into groups, into view settings,
// layers, linetypes and dimension styles. Header dimension variables are written to style 0, which
// a DIMSTYLE record then copies as its base, so the header has to be handled before the tables.
// The import state carries layer numbers by raw name, the $CLAYER name and the linetype count from
// one record to the next. The current layer can be chosen only after the layers are in. The
// drawing origin is proposed from $EXTMIN, checked against $EXTMAX, and can be worked out again
// from the extents of the content.
constexpr float offset_min_ = 32768.0f;

void set_table_prop(dimstyle_rec_& s, int32_t n, double v) { dimstyle_prop_set_(s, n, value_::of(v)); }

double flag_when_zero(double v) { return v == 0 ? true_ : false_; }
double flag_when_not_zero(double v) { return v != 0 ? true_ : false_; }

// Offset of one axis proposed by $EXTMIN, confirmed by $EXTMAX: it stays only when the
// extents are sound and their far end still lies well inside the coordinate limit.
float confirm_offset(float offset, float min, float max) {
  if (offset == 0) return 0;
  // Written as a negation so that a NaN in either extent also drops the offset.
  if (!(max >= min)) return 0;
  if (std::fabs(static_cast<double>(max) - offset) >= coord_limit_ / 2) return 0;
  return offset;
}

// Coordinates nearer zero than offset_min_ need no shift, so 1200 gives 0; those beyond
// coord_limit_, and NaN, give 0 too.
float propose_offset(float c) {
  const float a = std::fabs(c);
  return (a >= offset_min_ && a <= coord_limit_) ? c : 0.0f;
}

}  // namespace

namespace exchange_ {

// DXF counts from 1 and the style from 0, so 4 becomes 3; 0 or 6 falls back to 1, the same result
// as DXF unit 2.
int32_t dxf_length_unit_(double dxf) {
  int32_t n = 0;
  if (!to_int_even_(dxf, n) || n < 1 || n > 5) return 1;
  return n - 1;
}

// Grads and radians trade places between the two numberings, so the value can't be passed straight
// through.
int32_t dxf_angle_unit_(double dxf, int32_t unchanged) {
  int32_t n = 0;
  if (!to_int_even_(dxf, n)) return unchanged;
  switch (n) {
    case 0: return 0;  // degrees
    case 1: return 1;  // degrees, minutes, seconds
    case 2: return 3;  // grads
    case 3: return 2;  // radians
    default: return unchanged;
  }
}

void dxf_header_variable_(zaz_class_& e, dxf_import_state_rec_& st) {
  const dxf_record_rec_& r = st.rec;
  const std::string& v = st.header_var;
  dimstyle_rec_& t = e.styles.styles[0];
  if (v == "$CLAYER") {
    // Only the name is kept here, because the layer table it refers to is resolved later by
    // dxf_active_layer_.
    st.current_layer = std::string(dxf_trim_(r.get(8)));
    return;
  }
  // Once the origin is fixed, neither extent may move it.
  if (st.origin_fixed && (v == "$EXTMIN" || v == "$EXTMAX")) return;
  if (v == "$EXTMIN") {
    // The raw minimum is kept as well as the proposal, since the $EXTMAX check needs it even where
    // the proposal was 0.
    st.extmin_x = r.f(10), st.extmin_y = r.f(20);
    e.store.origin_x = propose_offset(st.extmin_x);
    e.store.origin_y = propose_offset(st.extmin_y);
    return;
  }
  if (v == "$EXTMAX") {
    // Relies on $EXTMIN having come first: it reads both the proposed origin and the stored
    // minimum, and each axis is confirmed or dropped by itself.
    e.store.origin_x = confirm_offset(e.store.origin_x, st.extmin_x, r.f(10));
    e.store.origin_y = confirm_offset(e.store.origin_y, st.extmin_y, r.f(20));
    return;
  }
  if (v == "$GRIDMODE") {
    e.view_gridvisible_(to_flag_(r.num(70) != 0));
    return;
  }
  if (v == "$GRIDUNIT") {
    const float g = r.f(10);
    // Zero, negative, tiny and NaN spacings become 1, so the grid never gets a step of zero.
    e.view_gridsize_(g >= 0.000001f ? g : 1.0f);
    return;
  }
  if (v == "$DIMPOST" || v == "$DIMAPOST") {
    const bool alt = v == "$DIMAPOST";
    // Prefix and suffix are emptied first, so a variable without group 1 leaves no older text
    // behind.
    dimstyle_prop_set_(t, alt ? 45 : 36, value_::of(std::string()));
    dimstyle_prop_set_(t, alt ? 46 : 37, value_::of(std::string()));
    if (r.present(1)) e.dxf_split_dim_text_(dxf_affix_text_(r.get(1)), t, to_flag_(alt));
    return;
  }
  struct var_ {
    std::string_view name;
    int32_t group;
    int32_t prop;
    char conv;  // n number, b byte, c colour, z true when 0, t true when not 0, 1 always 1,
                // l length unit, a angle unit
  };
  // clang-format off
  static constexpr var_ vars[] = {
      {"$DIMBLK", 1, 2, '1'},    {"$DIMBLK1", 1, 0, '1'},   {"$DIMBLK2", 1, 1, '1'},
      {"$DIMASZ", 40, 3, 'n'},   {"$DIMCLRD", 70, 4, 'c'},  {"$DIMLWD", 70, 6, '1'},
      {"$DIMSD1", 70, 9, 'z'},   {"$DIMSD2", 70, 10, 'z'},  {"$DIMCLRE", 70, 11, 'c'},
      {"$DIMLWE", 70, 13, '1'},  {"$DIMSE1", 70, 16, 'z'},  {"$DIMSE2", 70, 17, 'z'},
      {"$DIMLFAC", 40, 20, 'n'}, {"$DIMSCALE", 40, 22, 'n'}, {"$DIMCLRT", 70, 25, 'c'},
      {"$DIMTXT", 40, 26, 'n'},  {"$DIMJUST", 70, 28, 'b'}, {"$DIMTAD", 70, 29, 'b'},
      {"$DIMGAP", 40, 30, 'n'},  {"$DIMLUNIT", 70, 33, 'l'}, {"$DIMAUNIT", 70, 38, 'a'},
      {"$DIMDSEP", 70, 34, 'b'}, {"$DIMALT", 70, 42, 't'},  {"$DIMTOL", 70, 49, 't'},
      {"$DIMLIM", 70, 50, 't'},  {"$DIMTP", 40, 51, 'n'},   {"$DIMTM", 40, 52, 'n'},
  };
  // clang-format on
  for (const var_& d : vars) {
    if (v != d.name) continue;
    // A variable without its expected group leaves style 0 as it was, rather than writing a zero.
    if (!r.present(d.group)) return;
    const double x = r.num(d.group);
    switch (d.conv) {
      case 'n': set_table_prop(t, d.prop, f32_(x)); break;
      case 'b': set_table_prop(t, d.prop, x); break;
      case 'c': set_table_prop(t, d.prop, e.dxf_aci_to_color_(x)); break;
      // The DXF flag says "suppress" while the property has the opposite sense: $DIMSE1 of 1
      // stores false_, 0 stores true_.
      case 'z': set_table_prop(t, d.prop, flag_when_zero(x)); break;
      case 't': set_table_prop(t, d.prop, flag_when_not_zero(x)); break;
      // The value read is ignored; arrowhead names and line weights all end up as 1.
      case '1': set_table_prop(t, d.prop, 1); break;
      case 'l': set_table_prop(t, d.prop, dxf_length_unit_(x)); break;
      case 'a': set_table_prop(t, d.prop, dxf_angle_unit_(x, t.angle_unit)); break;
    }
    return;
  }
}

namespace {

void layer_record(zaz_class_& e, dxf_import_state_rec_& st) {
  const dxf_record_rec_& r = st.rec;
  const std::string_view raw = r.get(2);
  // In DXF a negative colour number marks a layer that is switched off.
  const flag16_ visible = to_flag_(r.num(62) >= 0);
  const int32_t n = e.layer_add_(dxf_kept_text_(st, dxf_name_text_(raw)), visible, true_,
                                 e.dxf_aci_to_color_(r.get(62)), color_none_, 0, 0);
  // The key is the raw name, not the cleaned title given to the layer, so lookups must use the
  // name as the file spells it. A layer that could not be added gets no entry.
  if (n > 0) st.layers.emplace(std::string(raw), n);  // the first layer of a name wins
}

// Matches the exact strings built by linetype_record, with or without the closing gap; any other
// pattern, the empty one included, gives 0 like a continuous line.
int16_t classify_pattern(const std::string& p) {
  if (p == "-" || p == ".") return 0;
  if (p == "- " || p == "- -" || p == "- - ") return 1;
  if (p == ". " || p == ". ." || p == ". . " || p == ". . . ") return 2;
  if (p == "- . " || p == "- .") return 3;
  if (p == "- . .") return 4;
  return 0;
}

void linetype_record(zaz_class_& e, dxf_import_state_rec_& st) {
  // Counted even when the record is then refused, so numbers keep following the order of the file.
  ++st.linetype_count;
  if (st.linetype_count > dxf_linetypes_max_) return;
  float longest = 0;
  for (float d : st.dashes) longest = std::max(longest, d);
  std::string pattern;
  // Odd places are gaps whatever their value; even ones are dots when at most half the longest
  // element. Dashes 0.5, -0.25, 0, -0.25 have longest 0.5 and give "- . ", class 3. With only
  // zeros longest is 0, so they still count as dots.
  for (size_t i = 0; i < st.dashes.size(); ++i) pattern += i % 2 == 1 ? ' ' : (st.dashes[i] <= longest / 2 ? '.' : '-');
  auto& table = e.exchange.linetypes;
  const size_t n = static_cast<size_t>(st.linetype_count);
  if (table.size() <= n) table.resize(n + 1);
  table[n] = dxf_linetype_rec_{std::string(dxf_trim_(st.rec.get(2))), pattern, classify_pattern(pattern)};
}

void dimstyle_record(zaz_class_& e, dxf_import_state_rec_& st) {
  const dxf_record_rec_& r = st.rec;
  const int32_t id = e.dimstyle_add_("<>");
  // If the style could not be added, the record is dropped and last_dimstyle keeps its earlier
  // value.
  if (id < 1 || id >= static_cast<int32_t>(e.styles.styles.size())) return;
  st.last_dimstyle = id;
  // Taken after the add, because growing the list could move its records.
  dimstyle_rec_& s = e.styles.styles[static_cast<size_t>(id)];
  // The copy overwrites the placeholder name too, so the real name must be set after it.
  s = e.styles.styles[0];
  s.name = dxf_kept_text_(st, dxf_name_text_(r.get(2)));
  struct group_ {
    int32_t group;
    int32_t prop;
    char conv;  // as for HEADER variables; u leaves the property as it is when absent
    double absent;
    bool keep_when_absent;
  };
  // clang-format off
  static constexpr group_ groups[] = {
      {5, 2, 'b', 1, false},       {6, 0, 'b', 1, false},      {7, 1, 'b', 1, false},
      {41, 3, 'n', 0.25, false},   {176, 4, 'c', -3, false},   {281, 9, 'z', -1, false},
      {282, 10, 'z', -1, false},   {177, 11, 'c', -3, false},  {75, 16, 'z', -1, false},
      {76, 17, 'z', -1, false},    {144, 20, 'n', 1.0, false}, {40, 22, 'n', 1.0, false},
      {178, 25, 'c', -3, false},   {140, 26, 'n', 0.25, false}, {280, 28, 'b', 0, false},
      {77, 29, 'b', 1, false},     {147, 30, 'n', 0.0625, false}, {277, 33, 'l', 0, true},
      {275, 38, 'a', 0, true},     {278, 34, 'b', 0, true},    {170, 42, 't', 0, false},
      {71, 49, 't', 0, true},      {72, 50, 't', 0, true},     {47, 51, 'n', 0, true},
      {48, 52, 'n', 0, true},
  };
  // clang-format on
  for (const group_& g : groups) {
    if (!r.present(g.group)) {
      // The absent value is stored as it stands, without the conversion a present value gets. Rows
      // marked to keep instead retain what was copied from style 0.
      if (!g.keep_when_absent) set_table_prop(s, g.prop, f32_(g.absent));
      continue;
    }
    const double x = r.num(g.group);
    switch (g.conv) {
      case 'n': set_table_prop(s, g.prop, f32_(x)); break;
      case 'b': set_table_prop(s, g.prop, x); break;
      case 'c': set_table_prop(s, g.prop, e.dxf_aci_to_color_(x)); break;
      case 'z': set_table_prop(s, g.prop, flag_when_zero(x)); break;
      case 't': set_table_prop(s, g.prop, flag_when_not_zero(x)); break;
      case 'l': set_table_prop(s, g.prop, dxf_length_unit_(x)); break;
      case 'a': set_table_prop(s, g.prop, dxf_angle_unit_(x, s.angle_unit)); break;
    }
  }
  // Without group 3 or 4, the matching prefix and suffix stay those of the header.
  if (r.present(3)) e.dxf_split_dim_text_(dxf_affix_text_(r.get(3)), s, false_);
  if (r.present(4)) e.dxf_split_dim_text_(dxf_affix_text_(r.get(4)), s, true_);
}

}  // namespace

// Chooses one axis offset from the real content range, lo to hi. A range of 100 to 900000 reaches
// the zone near zero and gives 0. With used at 500000, a lo of 510000 keeps 500000, but a lo of
// 600000 is too far off and becomes the new offset.
float dxf_content_offset_(float used, double lo, double hi) {
  // The negated test also catches NaN bounds.
  if (!(lo <= hi)) return used;  // no content: the header's word stands
  if (lo < offset_min_ && hi > -offset_min_) return 0;
  if (used != 0 && std::fabs(lo - used) < offset_min_) return used;
  return f32_(lo);
}

namespace {

bool is_defpoints(std::string_view name) { return dxf_upper_(dxf_trim_(name)) == "DEFPOINTS"; }

// The layer of a name as read, or 0: the exact name first, then in any case, as DXF readers
// compare names.
int32_t layer_named(const dxf_import_state_rec_& st, std::string_view name) {
  // The exact match goes first so that names differing only in case still find their own layers.
  if (const auto it = st.layers.find(name); it != st.layers.end()) return it->second;
  const std::string upper = dxf_upper_(name);
  int32_t found = 0;
  // The lowest number is taken among several matches, so the result does not depend on the order
  // of the map. Only ASCII letters are folded; accented ones must match exactly.
  for (const auto& [raw, n] : st.layers)
    if (dxf_upper_(raw) == upper && (found == 0 || n < found)) found = n;
  return found;
}

}  // namespace

// Objects drawn after the open go to the active layer: never to Defpoints, which other
// programs do not print.
void dxf_active_layer_(zaz_class_& e, const dxf_import_state_rec_& st) {
  // Zero stands for "no layer yet" and leads on to layer "0", then to the layer already active.
  int32_t n = is_defpoints(st.current_layer) ? 0 : layer_named(st, dxf_trim_(st.current_layer));
  if (n == 0) n = layer_named(st, "0");
  if (n == 0) {
    n = e.layer_active_();  // the last layer added
    const layer_rec_* last = e.layer_ptr_(n);
    const int32_t count = e.layers_count_();
    // The search runs only while the fallback is itself Defpoints; if every layer is, that one
    // stays active.
    for (int32_t i = 1; i <= count && last && is_defpoints(last->title); ++i)
      if (const layer_rec_* l = e.layer_ptr_(i); l && !is_defpoints(l->title)) {
        n = i;
        break;
      }
  }
  e.layer_active_(static_cast<int16_t>(n));
}

// Records of other tables are passed over without effect.
void dxf_table_record_(zaz_class_& e, dxf_import_state_rec_& st) {
  if (st.keyword == "LAYER")
    layer_record(e, st);
  else if (st.keyword == "LTYPE")
    linetype_record(e, st);
  else if (st.keyword == "DIMSTYLE")
    dimstyle_record(e, st);
}

}  // namespace exchange_

uint8_t zaz_class_::dxf_arrow_kind_(const std::string&) const { return 1; }

// The search starts at 1 because style 0 holds the header values. Names are compared trimmed but
// with case, the first of equal names wins, and an unknown name gives 1.
int32_t zaz_class_::dxf_dimstyle_index_(const std::string& name_) const {
  const std::string_view want = dxf_trim_(name_);
  const int32_t n = dimstyles_count_();
  for (int32_t i = 1; i <= n && i < static_cast<int32_t>(styles.styles.size()); ++i)
    if (dxf_trim_(styles.styles[static_cast<size_t>(i)].name) == want) return i;
  return 1;
}

// The first "<>" marks the place of the measured value: "R<> mm" gives prefix "R" and suffix "mm".
// Text without it is all suffix. Both fields are replaced each time, so empty text clears them.
void zaz_class_::dxf_split_dim_text_(const std::string& text_, dimstyle_rec_& style_, flag16_ alternate_) const {
  const std::string_view t = dxf_trim_(text_);
  const size_t p = t.find("<>");
  std::string prefix, suffix;
  if (p == std::string_view::npos) {
    suffix = std::string(t);
  } else {
    prefix = std::string(dxf_trim_(t.substr(0, p)));
    suffix = std::string(dxf_trim_(t.substr(p + 2)));
  }
  (alternate_ ? style_.alt_prefix : style_.prefix) = prefix;
  (alternate_ ? style_.alt_suffix : style_.suffix) = suffix;
}
