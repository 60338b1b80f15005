// The stored layouts written out here field by field, as the format's tables give them: the
// drawing file of both versions (which the library file and the transfer file are) and the undo
// state file. They take the program's records but none of its writers, readers or layout tables,
// so that a change to what the program stores shows against them. Every field is named, so that
// a difference is told as the field it falls in.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file/links.h"
#include "engine/zaz_class.h"

namespace layout {

// Little-endian bytes with the name of the field each run of them holds.
class bytes_ {
 public:
  // put copies the value's bytes as they lie in memory, so the little-endian layout rests on a
  // little-endian host. The same holds for the other number writers below.
  void byte(const std::string& name, uint8_t v) { put(name, &v, 1); }
  void integer(const std::string& name, int16_t v) { put(name, &v, 2); }
  // Takes the same two bytes as integer and does not reduce the value to true or false: 1234 is
  // written as D2 04.
  void flag(const std::string& name, int16_t v) { put(name, &v, 2); }
  void long_(const std::string& name, int32_t v) { put(name, &v, 4); }
  void single(const std::string& name, float v) { put(name, &v, 4); }
  // String: a Long count, then one byte per character (the tests' texts are ASCII).
  void text(const std::string& name, const std::string& s) {
    // Count and characters are two fields, so a wrong length is told apart from a wrong text. The
    // text t5 becomes 02 00 00 00 74 35.
    long_(name + " length", int32_t(s.size()));
    raw(name, s);
  }
  // The undo state file's short text: a 16-bit length, then the characters.
  void text2(const std::string& name, const std::string& s) {
    // The text t5 becomes 02 00 74 35 here, two bytes shorter than through text. The length must
    // fit a signed 16-bit value.
    integer(name + " length", int16_t(s.size()));
    raw(name, s);
  }
  void raw(const std::string& name, std::string_view s) {
    // Where char is signed, a byte from 0x80 up is negative and fails here. The bytes are still
    // written, so the test goes on to its other checks.
    for (char c : s) EXPECT_GE(c, 0) << "the layouts are written with ASCII texts only";
    put(name, s.data(), s.size());
  }
  // Fields written from here on are named within `scope`.
  void scope(const std::string& s) { scope_ = s.empty() ? "" : s + ": "; }
  void append(const bytes_& other) {
    // The offsets must be moved before data_ grows: a field at 4 in other, appended to 100 bytes,
    // starts at 104. Names keep the scope they were written in. Do not append an object to itself,
    // as the loop reads other.fields_ while fields_ grows.
    for (const auto& f : other.fields_) fields_.push_back({data_.size() + f.at, f.name});
    data_ += other.data_;
  }

  const std::string& data() const { return data_; }
  // "" when got holds exactly these bytes, else where it first differs, by the field there.
  std::string differs(std::string_view got) const {
    // After the loop, at is the first unequal byte or the end of the shorter side. If got stops
    // early, the field that should have come next is named; if got is longer, the place is past
    // the end.
    size_t at = 0;
    while (at < data_.size() && at < got.size() && data_[at] == got[at]) ++at;
    if (at == data_.size() && at == got.size()) return "";
    std::string where = at < data_.size() ? field_at(at) : "past the end";
    return "first difference at byte " + std::to_string(at) + ", in " + where + " (" + std::to_string(data_.size()) +
           " bytes expected, " + std::to_string(got.size()) + " found)";
  }
  std::string field_at(size_t at) const {
    std::string name = "?";
    // Fields are kept in the order of their offsets, so the last one starting at or before the
    // byte is the one that holds it. An empty text starts where its follower starts, and the
    // follower rightly wins.
    for (const auto& f : fields_)
      if (f.at <= at) name = f.name;
    return name;
  }

 private:
  void put(const std::string& name, const void* p, size_t n) {
    // The start must be noted before the bytes are added. A field of no bytes is noted too, which
    // field_at copes with.
    fields_.push_back({data_.size(), scope_ + name});
    data_.append(static_cast<const char*>(p), n);
  }
  // No length is kept, since a field ends where the next one begins.
  struct field_ {
    size_t at;
    std::string name;
  };
  std::vector<field_> fields_;
  std::string data_, scope_;
};

// ---- Dimension styles ---------------------------------------------------------------------

// Property p (0..54) of a style by its number, with a name for the messages.
template <class Style, class F>
void style_prop(Style& s, int p, F&& f) {
  // clang-format off
  switch (p) {
    // f gets the member's name and a reference to the member in its own type, so it must be a
    // generic callable. Style may be const or not: put_prop reads through this switch and
    // fill_style writes through it, so both share one numbering.
    case 0: f("arrow1", s.arrow1); break;              case 1: f("arrow2", s.arrow2); break;
    case 2: f("arrow_ref", s.arrow_ref); break;        case 3: f("arrow_size", s.arrow_size); break;
    case 4: f("dimline_color", s.dimline_color); break; case 5: f("dimline_kept5", s.dimline_kept5); break;
    case 6: f("dimline_width", s.dimline_width); break; case 7: f("dimline_kept7", s.dimline_kept7); break;
    case 8: f("dimline_kept8", s.dimline_kept8); break; case 9: f("dimline_show1", s.dimline_show1); break;
    case 10: f("dimline_show2", s.dimline_show2); break; case 11: f("extline_color", s.extline_color); break;
    case 12: f("extline_kept12", s.extline_kept12); break; case 13: f("extline_width", s.extline_width); break;
    case 14: f("extline_kept14", s.extline_kept14); break; case 15: f("extline_kept15", s.extline_kept15); break;
    case 16: f("extline_show1", s.extline_show1); break; case 17: f("extline_show2", s.extline_show2); break;
    case 18: f("kept18", s.kept18); break;             case 19: f("kept19", s.kept19); break;
    case 20: f("length_factor", s.length_factor); break; case 21: f("alt_factor", s.alt_factor); break;
    case 22: f("size_factor", s.size_factor); break;   case 23: f("font", s.font); break;
    case 24: f("text_back_color", s.text_back_color); break; case 25: f("text_color", s.text_color); break;
    case 26: f("text_height", s.text_height); break;   case 27: f("text_frame", s.text_frame); break;
    case 28: f("text_adj_h", s.text_adj_h); break;     case 29: f("text_adj_v", s.text_adj_v); break;
    case 30: f("text_gap", s.text_gap); break;         case 31: f("text_inside", s.text_inside); break;
    case 32: f("kept32", s.kept32); break;             case 33: f("unit", s.unit); break;
    case 34: f("decimal_sep", s.decimal_sep); break;   case 35: f("accuracy", s.accuracy); break;
    case 36: f("prefix", s.prefix); break;             case 37: f("suffix", s.suffix); break;
    case 38: f("angle_unit", s.angle_unit); break;     case 39: f("angle_accuracy", s.angle_accuracy); break;
    case 40: f("kept40", s.kept40); break;             case 41: f("kept41", s.kept41); break;
    case 42: f("alt_show", s.alt_show); break;         case 43: f("alt_unit", s.alt_unit); break;
    case 44: f("alt_accuracy", s.alt_accuracy); break; case 45: f("alt_prefix", s.alt_prefix); break;
    case 46: f("alt_suffix", s.alt_suffix); break;     case 47: f("kept47", s.kept47); break;
    case 48: f("kept48", s.kept48); break;             case 49: f("tol_show", s.tol_show); break;
    case 50: f("tol_limits", s.tol_limits); break;     case 51: f("tol_upper", s.tol_upper); break;
    case 52: f("tol_lower", s.tol_lower); break;       case 53: f("tol_accuracy", s.tol_accuracy); break;
    case 54: f("alt_tol_accuracy", s.alt_tol_accuracy); break;
    // f is not called here, so nothing is written or filled, but the test is marked as failed and
    // runs on.
    default: ADD_FAILURE() << "no property " << p;
  }
  // clang-format on
}

// A byte takes one byte, integer and flag two, long_ and single four. A text has a length in
// front, whose width depends on which file is written.
enum class kind_ { byte, integer, flag, long_, single, text };

// The kind each property is stored as.
inline kind_ prop_kind(int p) {
  auto in = [p](std::initializer_list<int> l) {
    for (int q : l)
      if (q == p) return true;
    return false;
  };
  // The six lists name the properties 0 to 54 once each: 19 bytes, 4 integers, 10 flags, 5 Longs,
  // 13 Singles and 4 texts. Without the texts a style therefore takes 19 + 8 + 20 + 20 + 52 = 119
  // bytes. A property added to style_prop needs its place here as well.
  if (in({0, 1, 2, 18, 28, 29, 33, 34, 35, 38, 39, 40, 41, 43, 44, 47, 48, 53, 54})) return kind_::byte;
  if (in({5, 6, 12, 13})) return kind_::integer;
  if (in({9, 10, 16, 17, 27, 31, 32, 42, 49, 50})) return kind_::flag;
  if (in({4, 11, 23, 24, 25})) return kind_::long_;
  if (in({3, 7, 8, 14, 15, 19, 20, 21, 22, 26, 30, 51, 52})) return kind_::single;
  if (in({36, 37, 45, 46})) return kind_::text;
  // Reached just for a number outside the lists. The kind returned afterwards merely lets the
  // caller go on once the failure is noted.
  ADD_FAILURE() << "property " << p << " has no kind";
  return kind_::byte;
}

// Property p written at the width of its kind; texts as Strings, or as short texts in the undo
// state file.
inline void put_prop(bytes_& b, const dimstyle_rec_& s, int p, bool short_texts) {
  // The width comes from prop_kind and not from the member's C++ type, so a member that changes
  // its type in the program is still written here as the format has it.
  style_prop(s, p, [&](const char* member, const auto& v) {
    const std::string name = "style property " + std::to_string(p) + " (" + member + ")";
    using T = std::decay_t<decltype(v)>;
    // The split must be made at compile time, because the number casts below would not compile for
    // a string. Each branch also checks the other way round: a string must be of kind text, and a
    // number must not be.
    if constexpr (std::is_same_v<T, std::string>) {
      EXPECT_EQ(prop_kind(p), kind_::text) << name;
      short_texts ? b.text2(name, v) : b.text(name, v);
    } else {
      switch (prop_kind(p)) {
        case kind_::byte: b.byte(name, uint8_t(v)); break;
        case kind_::integer: b.integer(name, int16_t(v)); break;
        case kind_::flag: b.flag(name, int16_t(v)); break;
        case kind_::long_: b.long_(name, int32_t(v)); break;
        case kind_::single: b.single(name, float(v)); break;
        case kind_::text: ADD_FAILURE() << name << " is no text"; break;
      }
    }
  });
}

// The drawing file's style record: the 55 properties, 18 and 19 and some in the twenties out of
// number order.
inline void style_record(bytes_& b, const dimstyle_rec_& s) {
  // The name is not part of this record. drawing_file writes it in front of each style entry,
  // while the style copy inside a dimension goes without one. The list must hold each number from
  // 0 to 54 once, or the fields after it shift.
  for (int p :
       {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 19, 18, 20, 21, 22, 27, 24, 25, 30, 23,
        26, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54})
    put_prop(b, s, p, false);
}

// The undo state file's style copy: the name, then properties 0 to 54 in number order.
inline void state_style(bytes_& b, const dimstyle_rec_& s) {
  // Unlike style_record, this copy carries its name, and its texts have 16-bit lengths.
  b.text2("style name", s.name);
  for (int p = 0; p < 55; ++p) put_prop(b, s, p, true);
}

// ---- The drawing file -----------------------------------------------------------------------

// The drawing file and the undo state file lay most payloads out alike; where they differ, each
// case says how.
enum class form_ { drawing_file, state_file };

// Style copy, 8 text parts, 4 points, the closing Integer (which references have not) and two
// Singles: the tail of the dimension-like kinds.
inline void dim_tail(bytes_& b, const auto& d, form_ form) {
  // The form changes just the style copy. What follows is the same in both files, down to the
  // 32-bit counts of the part texts.
  if (form == form_::drawing_file) {
    style_record(b, d.style);
  } else {
    state_style(b, d.style);
  }
  // The loop follows the real size, so a program with more or fewer parts fails here first and
  // then shows as a difference in the bytes.
  EXPECT_EQ(d.parts.size(), 8u);
  for (size_t k = 0; k < d.parts.size(); ++k) {
    const std::string n = "text part " + std::to_string(k + 1) + " ";
    b.flag(n + "visible", d.parts[k].visible), b.text(n + "text", d.parts[k].text);
    b.single(n + "height", d.parts[k].height), b.single(n + "x", d.parts[k].x), b.single(n + "y", d.parts[k].y);
  }
  EXPECT_EQ(d.text_box.size(), 4u);
  for (size_t k = 0; k < d.text_box.size(); ++k)
    b.single("point " + std::to_string(k + 1) + " x", d.text_box[k].x), b.single("point y", d.text_box[k].y);
  // reference_rec_ is left out at compile time, which lets this template serve a record without
  // the arrows_outside member.
  if constexpr (!std::is_same_v<std::decay_t<decltype(d)>, reference_rec_>)
    b.integer("closing integer", d.arrows_outside);
  b.single("further value", d.text_height), b.single("text angle", d.text_angle);
}

// n points of lists numbered from 1: in pairs (x, y) in the drawing file, all X values and then
// all Y values in the undo state file.
inline void points(bytes_& b, const std::string& name, const float_list_& x, const float_list_& y, int64_t n,
                   form_ form) {
  // Two points are written x1 y1 x2 y2 in the drawing file and x1 x2 y1 y2 in the undo state file.
  // Both take 16 bytes, so a mix-up shows in the values and not in the length.
  if (form == form_::drawing_file) {
    // Slot 0 of the lists is skipped, so they need n + 1 entries. With n at 0 nothing is written
    // and the lists may be empty.
    for (int64_t i = 1; i <= n; ++i) b.single(name + " x", x[size_t(i)]), b.single(name + " y", y[size_t(i)]);
    return;
  }
  for (int64_t i = 1; i <= n; ++i) b.single(name + " x", x[size_t(i)]);
  for (int64_t i = 1; i <= n; ++i) b.single(name + " y", y[size_t(i)]);
}

// The payload of entry `i` of kind `type`.
inline void payload(bytes_& b, const object_tables_& t, int32_t type, size_t i, form_ form) {
  // i is the entry's number in the table of its own type, not the record number. The callers write
  // the header first; a type without a case adds nothing after it.
  const bool file = form == form_::drawing_file;
  switch (type) {
    case ot_point_: {
      const point_rec_& p = t.points[i];
      b.single("x", p.x), b.single("y", p.y);
      if (file) {
        // Size before type here. The undo state file has the further values first and then the two
        // bytes the other way round.
        b.byte("p_size", p.p_size), b.byte("p_type", p.p_type);
      } else {
        for (int32_t v : p.values) b.long_("further value", v);
        b.byte("marker kind", p.p_type), b.byte("marker size", p.p_size);
      }
      break;
    }
    case ot_line_: {
      const line_rec_& l = t.lines[i];
      b.single("x1", l.x1), b.single("y1", l.y1), b.single("x2", l.x2), b.single("y2", l.y2);
      break;
    }
    case ot_curve_:
    case ot_polyline_:
    case ot_polygon_: {
      // The three kinds share one record type and one layout but live in separate tables, so the
      // type must choose the table before i means anything.
      const polyline_rec_& p = type == ot_curve_ ? t.curves[i] : type == ot_polyline_ ? t.polylines[i] : t.polygons[i];
      // The count keeps its sign, and the points follow by its absolute value: -4 is written as -4
      // and then four points. It is widened to 64 bits before the sign is turned, so the lowest
      // 32-bit value does not overflow.
      b.long_("count", p.count);
      points(b, "point", p.x, p.y, p.count < 0 ? -int64_t(p.count) : p.count, form);
      break;
    }
    case ot_arc_:
    case ot_circle_:
    case ot_ellipse_: {
      // Arc, circle and ellipse are laid out alike, so a circle too stores both radii, the
      // rotation and both angles.
      const arc_rec_& a = type == ot_arc_ ? t.arcs[i] : type == ot_circle_ ? t.circles[i] : t.ellipses[i];
      b.single("centre x", a.cx), b.single("centre y", a.cy), b.single("radius x", a.rx), b.single("radius y", a.ry);
      b.single("rotation", a.rotation), b.single("start angle", a.a1), b.single("end angle", a.a2);
      b.byte("flag", a.flag);
      break;
    }
    case ot_hatch_: {
      const hatch_rec_& h = t.hatches[i];
      b.long_("boundary count", h.count);
      points(b, "boundary point", h.x, h.y, h.count, form);
      b.long_("pattern", h.pattern), b.single("rotation", h.rotation), b.single("scale", h.scale);
      b.long_("pattern line count", h.line_count);
      // Pattern lines are numbered from 1, so lines must hold line_count + 1 entries. The state
      // file has them as whole lines too, not split by coordinate as its points are.
      for (int32_t k = 1; k <= h.line_count; ++k) {
        const hatch_segment_rec_& s = h.lines[size_t(k)];
        b.single("pattern line x1", s.x1), b.single("pattern line y1", s.y1);
        b.single("pattern line x2", s.x2), b.single("pattern line y2", s.y2);
      }
      // The record has no count for the origins, so it is taken from the lists less their slot 0.
      // Two lists of 4 entries give 3 origins, and two empty ones give -1, which is raised to 0.
      const int32_t origins = std::max(int32_t(std::min(h.tile_x.size(), h.tile_y.size())) - 1, 0);
      b.long_("origin count", origins);
      points(b, "origin", h.tile_x, h.tile_y, origins, form_::drawing_file);  // in pairs in both
      break;
    }
    case ot_text_: {
      const text_rec_& x = t.texts[i];
      b.single("x", x.x), b.single("y", x.y);
      // The two values stand before the height in the undo state file and after the rotation in
      // the drawing file. The five Singles from here on take the same room either way, so a wrong
      // order shows by value alone.
      if (!file) b.single("value 1", x.value1), b.single("value 2", x.value2);
      b.single("height", x.height), b.single("width factor", x.width_factor), b.single("rotation", x.rotation);
      if (file) b.single("value 1", x.value1), b.single("value 2", x.value2);
      b.long_("font", x.font), b.text("text", x.text);
      break;
    }
    case ot_image_: {
      const image_rec_& m = t.images[i];
      b.single("p0 x", m.p0x), b.single("p0 y", m.p0y), b.single("p1 x", m.p1x), b.single("p1 y", m.p1y);
      b.single("p2 x", m.p2x), b.single("p2 y", m.p2y), b.text("path", m.path), b.long_("last value", m.value2);
      break;
    }
    case ot_dimension_: {
      const dimension_rec_& d = t.dimensions[i];
      b.long_("kind", d.kind);
      b.single("x1", d.x1), b.single("y1", d.y1), b.single("x2", d.x2), b.single("y2", d.y2);
      b.single("x3", d.x3), b.single("y3", d.y3), b.single("x4", d.x4), b.single("y4", d.y4);
      b.single("length", d.length), b.long_("style id", d.style_id);
      dim_tail(b, d, form);
      break;
    }
    case ot_angular_dim_: {
      const angular_dim_rec_& d = t.angular_dims[i];
      b.single("start angle", d.a1), b.single("end angle", d.a2);
      // The rotation follows the end angle in the drawing file but comes after the centre in the
      // undo state file.
      if (file) b.single("rotation", d.rotation);
      b.single("radius x", d.rx), b.single("radius y", d.ry), b.single("centre x", d.cx), b.single("centre y", d.cy);
      if (!file) b.single("rotation", d.rotation);
      b.long_("style id", d.style_id);
      dim_tail(b, d, form);
      break;
    }
    case ot_reference_: {
      const reference_rec_& d = t.references[i];
      // A leader without points writes its 0 and goes straight on to the style id.
      b.long_("leader point count", d.count);
      points(b, "leader point", d.x, d.y, d.count, form);
      b.long_("style id", d.style_id);
      dim_tail(b, d, form);
      break;
    }
    case ot_block_insert_: {
      const block_insert_rec_& k = t.block_inserts[i];
      b.single("x", k.x), b.single("y", k.y), b.single("scale x", k.sx), b.single("scale y", k.sy);
      b.single("rotation", k.rotation), b.long_("block id", k.block);
      break;
    }
    case ot_block_group_: {
      const block_group_rec_& g = t.block_groups[i];
      // The drawing file has a 32-bit text length and no value after the title. The undo state
      // file has a 16-bit length and then the value.
      if (file) {
        b.text("title", g.title);
      } else {
        b.text2("title", g.title), b.long_("value after the title", g.value);
      }
      b.single("frame x1", g.x1), b.single("frame y1", g.y1), b.single("frame x2", g.x2), b.single("frame y2", g.y2);
      break;
    }
    default: break;
  }
}

// Gives names such as "record 7 of type 2", so a difference leads to the record and to its case in
// payload.
inline std::string record_scope(const zaz_class_& e, int32_t record) {
  return "record " + std::to_string(record) + " of type " + std::to_string(e.store.live.objects[size_t(record)].type);
}

// One object record: the common header, then the payload of its type.
inline void object_record(bytes_& b, const zaz_class_& e, int32_t record) {
  // The header takes 41 bytes: 4 for the type, 16 for the frame, 3 for page and layer, 8 for the
  // colours, 4 for the line, 2 for the selection and 4 for the group. Whether a record is deleted
  // and its index are not stored, as they belong to the tables in memory.
  const object_rec_& o = e.store.live.objects[size_t(record)];
  b.scope(record_scope(e, record));
  b.long_("type", o.type);
  b.single("x1", o.x1), b.single("y1", o.y1), b.single("x2", o.x2), b.single("y2", o.y2);
  b.integer("page", o.page), b.byte("layer", o.layer);
  b.long_("draw colour", o.draw_color), b.long_("fill colour", o.fill_color);
  b.integer("line style", o.line_style), b.integer("line width", o.line_width);
  b.flag("selected", o.selected), b.long_("group", o.group);
  payload(b, e.store.live, o.type, size_t(o.index), form_::drawing_file);
  b.scope("");
}

inline void font_entry(bytes_& b, const font_rec_& f) {
  b.text("name", f.name), b.single("height", f.height), b.single("second value", f.cap_top);
  // No glyph count is written, so a reader has to know the number. A glyph without contours still
  // writes its sizes, its flag and both zero counts.
  for (size_t c = 0; c < f.glyphs.size(); ++c) {
    const glyph_rec_& g = f.glyphs[c];
    const std::string n = "glyph " + std::to_string(c) + " ";
    b.single(n + "box width", g.box_width), b.single(n + "box height", g.box_height);
    b.single(n + "advance x", g.advance_x), b.single(n + "advance y", g.advance_y);
    // The number of contours is stored twice, first in 16 bits and, after the flag, again in 32.
    // The two must agree.
    b.integer(n + "contour count", int16_t(g.contours.size())), b.byte(n + "flag", g.fill_flag);
    b.long_(n + "contour count again", int32_t(g.contours.size()));
    for (const glyph_contour_rec_& k : g.contours) {
      b.long_(n + "point count", int32_t(k.points.size()));
      for (const glyph_point_rec_& p : k.points) b.single(n + "point x", p.x), b.single(n + "point y", p.y);
    }
  }
}

inline void page_entry(bytes_& b, const page_rec_& p, const view_rec_& v, int version) {
  b.text("title", p.title);
  // Grid, snapping, view centre and zoom come from the view and the rest from the page, so the
  // caller must pass the two with the same number.
  b.flag("grid visible", v.grid_visible), b.single("grid size", v.grid_size);
  b.flag("snap to grid", v.snap_grid), b.flag("snap to points", v.snap_points);
  b.flag("snap to 45 degrees", v.snap_ang45), b.flag("snap tracking", v.snap_track);
  b.single("view centre x", v.posx), b.single("view centre y", v.posy), b.single("zoom", v.zoom);
  b.single("sheet-grid origin x", p.posx), b.single("sheet-grid origin y", p.posy);
  b.single("sheet width", p.width), b.single("sheet height", p.height);
  b.long_("sheets across", p.cx), b.long_("sheets down", p.cy), b.long_("unit", p.unit), b.long_("scale", p.scale);
  // Version 1 has no such field. Writing it there would shift everything after the scale.
  if (version >= 2) b.text("reserved text", p.reserved);
  b.flag("show border", p.show_border), b.flag("show coordinates", p.show_coords);
  // An Integer here, while state_pages writes the same member as a Long.
  b.integer("active layer", p.active_layer);
  // Slot 0 is no layer: a list of 4 entries gives 3 layers. An empty list gives 0, as the
  // subtraction would make it -1.
  const int32_t layers = p.layers.empty() ? 0 : int32_t(p.layers.size()) - 1;
  b.long_("layer count", layers);
  for (int32_t k = 1; k <= layers; ++k) {
    const layer_rec_& l = p.layers[size_t(k)];
    const std::string n = "layer " + std::to_string(k) + " ";
    // The two flags come right after the title and visible goes first. In the undo state file they
    // follow the colours and line values, with editable first.
    b.text(n + "title", l.title), b.flag(n + "visible", l.visible), b.flag(n + "editable", l.editable);
    b.long_(n + "draw colour", l.draw_color), b.long_(n + "fill colour", l.fill_color);
    b.long_(n + "line style", l.line_style), b.long_(n + "line width", l.line_width);
    for (const std::string& s : l.reserved) b.text(n + "reserved text", s);
  }
}

// The whole drawing file of e, as the given version lays it out.
inline bytes_ drawing_file(zaz_class_& e, int version) {
  bytes_ b;
  // Both marks are five characters without a length in front, so the versions part only at the
  // fields that are asked for by number further down.
  b.raw("magic", version == 1 ? "Arvex" : "ArvV2");
  b.text("title", e.docinfo.title), b.text("description", e.docinfo.description);
  b.text("author", e.docinfo.author), b.text("password", e.docinfo.password_stored);
  b.long_("background colour", link_backcolor_(e));
  const int32_t fonts = link_font_count_(e);
  b.long_("font count", fonts), b.long_("active font", link_font_active_(e));
  for (int32_t f = 1; f <= fonts; ++f) {
    b.scope("font " + std::to_string(f));
    font_entry(b, *link_font_(e, f));
  }
  b.scope("");
  // The count leaves out entry 0, but the loop writes it: a list of 4 styles states 3 and is
  // followed by 4 entries.
  const int32_t styles = int32_t(e.styles.styles.size()) - 1;
  b.long_("active style", e.styles.active), b.long_("style count", styles);
  for (int32_t s = 0; s <= styles; ++s) {
    b.scope("style entry " + std::to_string(s));
    b.text("name", e.styles.styles[size_t(s)].name);
    style_record(b, e.styles.styles[size_t(s)]);
  }
  b.scope("");
  const int32_t pages = e.pages.pages.empty() ? 0 : int32_t(e.pages.pages.size()) - 1;
  b.long_("page count", pages), b.long_("active page", e.pages.active);
  for (int32_t p = 1; p <= pages; ++p) {
    b.scope("page " + std::to_string(p));
    // Pages and views are parallel lists, so views must reach at least as far as the pages do.
    page_entry(b, e.pages.pages[size_t(p)], e.views.views[size_t(p)], version);
  }
  b.scope("");
  const library_state_& lib = link_library_(e);
  // Version 1 knows no folders. The list is left out here, and so is the folder number in each
  // block below.
  if (version >= 2) {
    b.long_("folder count", lib.dir_count());
    for (int32_t d = 1; d <= lib.dir_count(); ++d) {
      b.scope("folder " + std::to_string(d));
      b.text("title", lib.dirs[size_t(d)].title), b.long_("parent", lib.dirs[size_t(d)].parent);
    }
    b.scope("");
  }
  b.long_("block count", lib.block_count());
  for (int32_t k = 1; k <= lib.block_count(); ++k) {
    const block_def_rec_& d = lib.blocks[size_t(k)];
    b.scope("block " + std::to_string(k));
    b.long_("first value", d.value);
    b.single("x1", d.x1), b.single("y1", d.y1), b.single("x2", d.x2), b.single("y2", d.y2);
    b.flag("hidden", d.hidden);
    if (version >= 2) b.long_("folder", d.folder);
    b.text("name", d.name), b.long_("member count", d.member_count());
    // Members are written whole inside their block. object_record clears the scope at its end, so
    // a block field added after this loop would lose its block name in the messages.
    for (int32_t m = 1; m <= d.member_count(); ++m) object_record(b, e, d.members[size_t(m)]);
  }
  b.scope("");
  // The records run to the end of the file with no count in front. Block members have page 0 and
  // are passed over, because they were already written with their block; deleted records are left
  // out as well.
  for (int32_t r = 1; r <= e.store.counts[0]; ++r) {
    const object_rec_& o = e.store.live.objects[size_t(r)];
    if (!o.deleted && o.page >= 1) object_record(b, e, r);
  }
  return b;
}

// ---- The undo state file --------------------------------------------------------------------

inline void state_counts(bytes_& b, const zaz_class_& e) {
  // Counter 0 is the number of records and counter t the number of entries of type t, as
  // add_record raises them. They are written without gaps and with no count in front.
  for (size_t t = 0; t < e.store.counts.size(); ++t) b.long_("counter " + std::to_string(t), e.store.counts[t]);
}

inline void state_selection(bytes_& b, const zaz_class_& e) {
  // Entry 0 stands for no record but takes its two bytes: three records give four flags, or 8
  // bytes. Deleted records keep their flag, so the position still matches the record number.
  b.flag("selection entry 0", 0);
  for (int32_t r = 1; r <= e.store.counts[0]; ++r)
    b.flag("selected " + std::to_string(r), e.store.live.objects[size_t(r)].selected);
}

inline void state_pages(bytes_& b, const zaz_class_& e) {
  b.long_("active page", e.pages.active);
  const int32_t pages = e.pages.pages.empty() ? 0 : int32_t(e.pages.pages.size()) - 1;
  b.long_("page bound", pages);
  // The bound is the highest page number and not the number of entries: three pages state 3 and
  // are followed by four entries, the first one blank.
  for (int32_t i = 0; i <= pages; ++i) {
    const page_rec_ none{};
    // Entry 0 is written from a fresh record, whatever the drawing's own slot 0 holds. View
    // settings and the page's reserved text do not appear in this section.
    const page_rec_& p = i == 0 ? none : e.pages.pages[size_t(i)];
    const std::string n = "page " + std::to_string(i) + " ";
    b.text(n + "title", p.title);
    b.single(n + "sheet-grid origin x", p.posx), b.single(n + "sheet-grid origin y", p.posy);
    b.single(n + "sheet width", p.width), b.single(n + "sheet height", p.height);
    b.long_(n + "sheets across", p.cx), b.long_(n + "sheets down", p.cy);
    b.long_(n + "unit", p.unit), b.long_(n + "scale", p.scale);
    b.flag(n + "border", p.show_border), b.flag(n + "coordinates", p.show_coords);
    b.long_(n + "active layer", p.active_layer);
    const int32_t layers = p.layers.empty() ? 0 : int32_t(p.layers.size()) - 1;
    b.long_(n + "layer bound", layers);
    // Layers too begin with a blank entry 0, so a page without layers states 0 and still writes
    // one layer.
    for (int32_t k = 0; k <= layers; ++k) {
      const layer_rec_ no_layer{};
      const layer_rec_& l = k == 0 ? no_layer : p.layers[size_t(k)];
      const std::string m = n + "layer " + std::to_string(k) + " ";
      b.text(m + "title", l.title);
      b.long_(m + "draw colour", l.draw_color), b.long_(m + "fill colour", l.fill_color);
      b.long_(m + "line style", l.line_style), b.long_(m + "line width", l.line_width);
      b.flag(m + "editable", l.editable), b.flag(m + "visible", l.visible);
      for (const std::string& s : l.reserved) b.text(m + "reserved text", s);
    }
  }
}

inline void state_blocks(bytes_& b, const zaz_class_& e) {
  const library_state_& lib = link_library_(e);
  b.long_("block bound", lib.block_count());
  // Blocks start at 1 with no blank entry in front, unlike the pages and layers of this file.
  for (int32_t k = 1; k <= lib.block_count(); ++k) {
    const block_def_rec_& d = lib.blocks[size_t(k)];
    const std::string n = "block " + std::to_string(k) + " ";
    b.long_(n + "leading value", d.value);
    b.single(n + "x1", d.x1), b.single(n + "y1", d.y1), b.single(n + "x2", d.x2), b.single(n + "y2", d.y2);
    b.flag(n + "hidden", d.hidden), b.long_(n + "folder", d.folder), b.text(n + "name", d.name);
    b.long_(n + "member count", d.member_count());
    // Just the record numbers are stored here, where the drawing file has the whole records. The
    // contents travel in the images of those records.
    for (int32_t m = 1; m <= d.member_count(); ++m) b.long_(n + "member", d.members[size_t(m)]);
  }
}

// The record length each image states for its type.
inline int32_t state_record_length(int32_t type) {
  // Fixed per type and not measured: a polyline states 12 however many points follow. Slot 0 fills
  // the place of a type that does not exist, and a type outside 1 to 16 gives 0.
  constexpr int32_t lengths[] = {0, 38, 16, 12, 12, 12, 29, 29, 29, 40, 36, 36, 369, 357, 339, 24, 24};
  return type >= 1 && type <= 16 ? lengths[type] : 0;
}

// The image of record r of e: kind 0 before, 1 after.
inline void state_image(bytes_& b, const zaz_class_& e, uint8_t kind, int32_t r) {
  const object_rec_& o = e.store.live.objects[size_t(r)];
  b.scope(std::string(kind == 0 ? "before" : "after") + " image of " + record_scope(e, r));
  // The header length is a set value. The header fields from the type to the line width take 45
  // bytes as written here, so do not derive 48 from them.
  b.byte("kind", kind), b.long_("record number", r), b.long_("header length", 48);
  b.long_("record length", state_record_length(o.type));
  // An image, unlike a record in the drawing file, also stores the deleted flag and the index, so
  // a step can bring back a record that was deleted.
  b.long_("type", o.type), b.flag("deleted", o.deleted), b.long_("index", o.index), b.long_("group", o.group);
  b.integer("page", o.page), b.byte("layer", o.layer);
  b.single("x1", o.x1), b.single("y1", o.y1), b.single("x2", o.x2), b.single("y2", o.y2);
  b.long_("draw colour", o.draw_color), b.long_("fill colour", o.fill_color);
  b.integer("line style", o.line_style), b.integer("line width", o.line_width);
  payload(b, e.store.live, o.type, size_t(o.index), form_::state_file);
  b.scope("");
}

// ---- A drawing whose every stored field holds a value of its own ----------------------------

// Values that no other field holds: a swap of two fields, or a field read into another, shows.
// Flags take 16-bit values of their own too, which the files keep as they are.
struct distinct_ {
  // One counter serves the makers below, so each call takes a new number whatever its type. From a
  // fresh start f, l and i give 1.25, 70002 and 1003.
  int32_t n = 0;
  // The quarter shows a value that went through a whole number on its way. It is exact in a float
  // while n stays below 4194304.
  float f() { return float(++n) + 0.25f; }
  // Above 65535, so a Long cut to 16 bits does not come back the same.
  int32_t l() { return 70000 + ++n; }
  // The remainder is taken before the sum, so values run from 1000 to 30999: they fit an int16_t
  // and are too large for a byte.
  int16_t i() { return int16_t(1000 + ++n % 30000); }
  // Runs from 1 to 250 and so is not 0, which an unwritten byte might be. A byte has too little
  // range for more, and values come round again when n has moved on by 250.
  uint8_t u() { return uint8_t(1 + ++n % 250); }
  std::string s() { return "t" + std::to_string(++n); }
};

inline void fill_style(dimstyle_rec_& s, distinct_& d) {
  s.name = d.s();
  for (int p = 0; p < 55; ++p)
    style_prop(s, p, [&](const char*, auto& v) {
      using T = std::decay_t<decltype(v)>;
      // The value follows the member's own type, while put_prop writes by prop_kind. The last
      // branch takes whatever is left as a byte, so a member of a new type needs a branch of its
      // own.
      if constexpr (std::is_same_v<T, std::string>)
        v = d.s();
      else if constexpr (std::is_same_v<T, float>)
        v = d.f();
      else if constexpr (std::is_same_v<T, int32_t>)
        v = d.l();
      else if constexpr (std::is_same_v<T, int16_t>)
        v = d.i();
      else
        v = d.u();
    });
}

inline void fill_points(float_list_& x, float_list_& y, int32_t n, distinct_& d) {
  // Three points make lists of 4 entries with slot 0 left at 0. The max keeps a negative n from
  // turning into a huge size.
  x.assign(size_t(std::max(n, 0)) + 1, 0.0f);
  y.assign(size_t(std::max(n, 0)) + 1, 0.0f);
  for (int32_t k = 1; k <= n; ++k) x[size_t(k)] = d.f(), y[size_t(k)] = d.f();
  // Without points the lists are left wholly empty, without even slot 0, so the writers meet that
  // form as well.
  if (n < 1) x.clear(), y.clear();
}

inline void fill_dim_tail(auto& t, distinct_& d) {
  // arrows_outside is left to the callers, since references have no such member.
  t.style_id = d.l();
  fill_style(t.style, d);
  // Values in braces are made from left to right, so the numbers come out the same on each run.
  // Function arguments would not promise that.
  for (auto& p : t.parts) p = {d.i(), d.s(), d.f(), d.f(), d.f()};
  for (auto& c : t.text_box) c = {d.f(), d.f()};
  t.text_height = d.f(), t.text_angle = d.f();
}

// Entry i of kind `type`. `counts` picks the list sizes: a second kind of entry has a closed
// curve and empty lists.
inline void fill_entry(object_tables_& t, int32_t type, size_t i, distinct_& d, bool empty_lists) {
  switch (type) {
    // The braces in the middle leave the further values at zero; the drawing file has no place for
    // them.
    case ot_point_: t.points[i] = {d.f(), d.f(), {}, d.u(), d.u()}; break;
    case ot_line_: t.lines[i] = {d.f(), d.f(), d.f(), d.f()}; break;
    case ot_curve_:
    case ot_polyline_:
    case ot_polygon_: {
      polyline_rec_& p = type == ot_curve_ ? t.curves[i] : type == ot_polyline_ ? t.polylines[i] : t.polygons[i];
      // With empty_lists a curve gets 4 points and polylines and polygons none; otherwise each of
      // them has 3. The positive n goes to fill_points, and the sign is put on the count
      // afterwards.
      const int32_t n = empty_lists ? (type == ot_curve_ ? 4 : 0) : 3;
      fill_points(p.x, p.y, n, d);
      p.count = empty_lists && type == ot_curve_ ? -n : n;  // a closed curve counts its points negative
      break;
    }
    case ot_arc_:
    case ot_circle_:
    case ot_ellipse_: {
      arc_rec_& a = type == ot_arc_ ? t.arcs[i] : type == ot_circle_ ? t.circles[i] : t.ellipses[i];
      a = {d.f(), d.f(), d.f(), d.f(), d.f(), d.f(), d.f(), d.u()};
      break;
    }
    case ot_hatch_: {
      hatch_rec_& h = t.hatches[i];
      // The boundary keeps its 4 points even with empty_lists. Just the pattern lines and the
      // origins become empty.
      h.count = 4;
      fill_points(h.x, h.y, h.count, d);
      h.pattern = d.l(), h.scale = d.f(), h.rotation = d.f();
      h.line_count = empty_lists ? 0 : 2;
      // The list keeps slot 0 even without lines, because payload counts from 1.
      h.lines.assign(size_t(h.line_count) + 1, {});
      for (int32_t k = 1; k <= h.line_count; ++k) h.lines[size_t(k)] = {d.f(), d.f(), d.f(), d.f()};
      fill_points(h.tile_x, h.tile_y, empty_lists ? 0 : 3, d);
      break;
    }
    case ot_text_: t.texts[i] = {d.f(), d.f(), d.f(), d.f(), d.f(), d.s(), d.l(), d.f(), d.f()}; break;
    case ot_image_: t.images[i] = {d.f(), d.f(), d.f(), d.f(), d.f(), d.f(), 0, d.s(), d.l()}; break;
    case ot_dimension_: {
      dimension_rec_& m = t.dimensions[i];
      m.kind = d.l();
      for (float* v : {&m.x1, &m.y1, &m.x2, &m.y2, &m.x3, &m.y3, &m.x4, &m.y4, &m.length}) *v = d.f();
      fill_dim_tail(m, d);
      m.arrows_outside = d.i();
      break;
    }
    case ot_angular_dim_: {
      angular_dim_rec_& m = t.angular_dims[i];
      for (float* v : {&m.cx, &m.cy, &m.rx, &m.ry, &m.rotation, &m.a1, &m.a2}) *v = d.f();
      fill_dim_tail(m, d);
      m.arrows_outside = d.i();
      break;
    }
    case ot_reference_: {
      reference_rec_& m = t.references[i];
      m.count = empty_lists ? 0 : 3;
      fill_points(m.x, m.y, m.count, d);
      fill_dim_tail(m, d);
      break;
    }
    case ot_block_insert_: t.block_inserts[i] = {d.f(), d.f(), d.f(), d.f(), d.f(), d.l()}; break;
    case ot_block_group_: t.block_groups[i] = {d.s(), 0, d.f(), d.f(), d.f(), d.f()}; break;
    default: break;
  }
}

// Appends a record of kind `type` on `page` (0: a block member) with every field its own.
inline int32_t add_record(zaz_class_& e, int32_t type, int16_t page, distinct_& d, bool empty_lists = false) {
  // Both counters are raised before use, so record and entry numbers start at 1. The record holds
  // the entry's number in index, which is how object_record and state_image find the payload.
  const int32_t r = ++e.store.counts[0];
  const int32_t index = ++e.store.counts[size_t(type)];
  e.store.live.visit(0, [&](auto& table) { table.resize(size_t(r) + 1); });
  e.store.live.visit(type, [&](auto& table) { table.resize(size_t(index) + 1); });
  // Taken after the tables have grown, since a resize may move the records and leave an earlier
  // reference dangling.
  object_rec_& o = e.store.live.objects[size_t(r)];
  o = object_rec_{};
  o.type = type, o.index = index, o.page = page;
  o.x1 = d.f(), o.y1 = d.f(), o.x2 = d.f(), o.y2 = d.f();
  o.layer = d.u(), o.draw_color = d.l(), o.fill_color = d.l(), o.line_style = d.i(), o.line_width = d.i();
  o.selected = d.i(), o.group = d.l();
  fill_entry(e.store.live, type, size_t(index), d, empty_lists);
  // The record number is what a block's member list holds.
  return r;
}

inline font_rec_ every_field_font(distinct_& d) {
  font_rec_ f;
  f.name = d.s(), f.height = d.f(), f.cap_top = d.f();
  for (glyph_rec_& g : f.glyphs) {
    g.box_width = d.f(), g.box_height = d.f(), g.advance_x = d.f(), g.advance_y = d.f();
    g.fill_flag = d.u();
  }
  // Glyph 65 has two contours, of three points and of one, and glyph 255 has one of two points.
  // The other glyphs have none, so both counts are tested at zero and above.
  f.glyphs[65].contours = {{{{d.f(), d.f()}, {d.f(), d.f()}, {d.f(), d.f()}}}, {{{d.f(), d.f()}}}};
  f.glyphs[255].contours = {{{{d.f(), d.f()}, {d.f(), d.f()}}}};
  return f;
}

// A drawing of three pages (with three layers, one and none), two fonts, four styles, two
// folders, three blocks (one of them empty) and records of every kind, as block members and on
// every page, some with a closed curve and empty lists; every field has a value of its own, and
// records carry selection flags of their own as well.
inline void every_field_drawing(zaz_class_& e, distinct_& d) {
  e.file_new_(false_, "");
  e.docinfo.title = d.s(), e.docinfo.description = d.s(), e.docinfo.author = d.s();
  e.docinfo.password_stored = "7a6b";
  link_backcolor_set_(e, d.l());
  for (int k = 0; k < 2; ++k) link_font_append_(e, every_field_font(d));
  link_font_active_set_(e, 2);
  e.styles.styles.assign(4, dimstyle_rec_{});
  // Entry 0 is filled too, because drawing_file writes it along with the numbered styles.
  for (dimstyle_rec_& s : e.styles.styles) fill_style(s, d);
  e.styles.active = 2;
  e.pages.pages.assign(4, page_rec_{});
  for (int32_t p = 1; p <= 3; ++p) {
    page_rec_& g = e.pages.pages[size_t(p)];
    g.title = d.s(), g.posx = d.f(), g.posy = d.f(), g.width = d.f(), g.height = d.f();
    g.cx = d.l(), g.cy = d.l(), g.scale = d.l(), g.reserved = d.s(), g.unit = d.l();
    g.show_border = d.i(), g.show_coords = d.i();
    const int32_t layers = p == 1 ? 3 : p == 2 ? 1 : 0;
    // Page 3 keeps a truly empty list, not one with a lone slot 0, which leads the writers through
    // their check for an empty list.
    if (layers > 0) g.layers.assign(size_t(layers) + 1, layer_rec_{});
    for (int32_t k = 1; k <= layers; ++k) {
      layer_rec_& l = g.layers[size_t(k)];
      l.draw_color = d.l(), l.fill_color = d.l(), l.line_style = d.l(), l.line_width = d.l();
      l.visible = d.i(), l.editable = d.i(), l.title = d.s();
      l.reserved = {d.s(), d.s(), d.s()};
    }
    // Gives 2, 1 and 0 for the three pages, so the active layer exists wherever the page has
    // layers.
    g.active_layer = int16_t(layers >= 2 ? 2 : layers);
    // Unlike the pages, the views are not resized here; the list must already reach entry 3.
    view_rec_& v = e.views.views[size_t(p)];
    v.posx = d.f(), v.posy = d.f(), v.zoom = d.f(), v.grid_visible = d.i(), v.grid_size = d.f();
    v.snap_grid = d.i(), v.snap_points = d.i(), v.snap_ang45 = d.i(), v.snap_track = d.i();
  }
  e.pages.active = 2;
  library_state_& lib = link_library_(e);
  lib.dirs.push_back({d.s(), 0});
  // The second folder lies in the first, so a parent other than 0 is stored.
  lib.dirs.push_back({d.s(), 1});
  auto block = [&](std::vector<int32_t> members, int32_t folder) {
    block_def_rec_ b;
    b.value = d.l(), b.name = d.s(), b.x1 = d.f(), b.y1 = d.f(), b.x2 = d.f(), b.y2 = d.f();
    b.hidden = d.i(), b.folder = folder;
    // Slot 0 is a filler, as members are numbered from 1. A block without members still has a list
    // of one entry.
    b.members = {0};
    b.members.insert(b.members.end(), members.begin(), members.end());
    lib.blocks.push_back(b);
  };
  std::vector<int32_t> members;
  for (int32_t type = 1; type <= object_kinds_; ++type) members.push_back(add_record(e, type, 0, d));
  // The three blocks lie in folders 2, 0 and 1, so their folder numbers differ from their own
  // numbers and a mix-up of the two shows.
  block(members, 2);
  block({add_record(e, ot_point_, 0, d)}, 0);
  block({}, 1);
  // Page 2 takes the entries with empty lists and the closed curve. Block members come first in
  // the record order, so the records on pages do not start at number 1.
  for (int16_t p = 1; p <= 3; ++p)
    for (int32_t type = 1; type <= object_kinds_; ++type) add_record(e, type, p, d, p == 2);
}

// The drawing as a file reads it back: nothing selected.
inline void clear_selection(zaz_class_& e) {
  // The selection flags are stored in the drawing file but not taken back on reading. Clear them
  // before comparing a drawing with one that was read.
  for (int32_t r = 1; r <= e.store.counts[0]; ++r) e.store.live.objects[size_t(r)].selected = false_;
}

}  // namespace layout
