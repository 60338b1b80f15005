// Working state of one DXF import and the record bodies the reader calls.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange/dxf_codepage.h"
#include "exchange/dxf_values.h"
#include "exchange/kind_counts.h"

namespace exchange_ {

inline constexpr int32_t dxf_max_code_ = 9998;
// Nested inserts may make this many member copies per entity record of the file, and at
// least dxf_copy_floor_ (none of the sample drawings of other programs reaches it).
inline constexpr int64_t dxf_copies_per_record_ = 8;
inline constexpr int64_t dxf_copy_floor_ = 200'000;

struct dxf_import_state_rec_;
// The copies nested inserts may make in all, for the records read so far.
int64_t dxf_copy_budget_(const dxf_import_state_rec_& st);

// One text per group code 0..9998; only the slots in use are cleared between records. A record
// uses a few dozen codes, so its texts live side by side in one buffer that records reuse,
// found through a table of slots by code (slot 0: the empty text of every code not set). A
// text is copied in place of the code's last one when it fits there, else after the others.
// A text handed out by get() stays valid until the record's next set() or clear().
struct dxf_record_rec_ {
  struct slot_ {
    size_t at = 0, size = 0, room = 0;  // in text
    // The slot's number, read at its first use: a record's bodies ask for the same few values
    // (coordinates, extrusion) over and over. NaN until read (a read number is finite).
    mutable double number = 0;
  };
  std::vector<uint16_t> place = std::vector<uint16_t>(dxf_max_code_ + 1);
  std::vector<slot_> slots = std::vector<slot_>(1);
  size_t slots_used = 1;  // slots 1..slots_used-1 belong to codes of this record
  std::vector<char> text = std::vector<char>(1024);
  size_t text_used = 0;
  std::vector<int32_t> used;
  int32_t last_code = -1;  // code of the pair stored last

  void set(int32_t code, std::string_view value) { set(code, value, std::numeric_limits<double>::quiet_NaN()); }
  std::string_view get(int32_t code) const {
    const slot_& s = slots[place[static_cast<size_t>(code)]];
    return std::string_view(text.data() + s.at, s.size);
  }
  double num(int32_t code) const {
    const uint16_t at = place[static_cast<size_t>(code)];
    if (at == 0) return 0;  // the empty text
    const slot_& s = slots[at];
    if (s.number != s.number) s.number = dxf_number_(std::string_view(text.data() + s.at, s.size));
    return s.number;
  }
  float f(int32_t code) const { return f32_(num(code)); }
  bool present(int32_t code) const { return slots[place[static_cast<size_t>(code)]].size != 0; }
  void clear() {
    for (int32_t c : used) place[static_cast<size_t>(c)] = 0;
    slots_used = 1;
    text_used = 0;
    used.clear();
    last_code = -1;
  }
  // A new record: everything empty, colour by layer, extrusion along +Z. Every record starts
  // so; the four texts and their numbers are laid down directly, as set() would lay them.
  void reset() {
    clear();
    struct given_ {
      int32_t code;
      char text[4];
      size_t size;
      double number;
    };
    static constexpr given_ given[4] = {{62, "256", 3, 256}, {210, "0", 1, 0}, {220, "0", 1, 0}, {230, "1", 1, 1}};
    constexpr size_t room = 16;
    if (slots.size() < 5) slots.resize(5);
    if (text.size() < 4 * room) text.resize(4 * room);
    for (size_t i = 0; i < 4; ++i) {
      const given_& g = given[i];
      place[static_cast<size_t>(g.code)] = static_cast<uint16_t>(i + 1);
      slots[i + 1] = slot_{i * room, g.size, room, g.number};
      std::memcpy(text.data() + i * room, g.text, 4);
      used.push_back(g.code);
    }
    slots_used = 5;
    text_used = 4 * room;
    last_code = 230;
  }

 private:
  // Copies a value, most of which are a few bytes long: those are moved as two words that may
  // overlap, read from within the value only; longer ones go to memcpy.
  static void copy_short(char* to, std::string_view v) {
    const char* from = v.data();
    const size_t n = v.size();
    if (n >= 8 && n <= 16) {
      uint64_t a = 0, b = 0;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
      uint32_t a = 0, b = 0;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n < 4) {
      for (size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
      std::memcpy(to, from, n);
    }
  }
  // `number`: the text's number when known (it must be what dxf_number_ reads), else NaN.
  void set(int32_t code, std::string_view value, double number) {
    last_code = code;
    uint16_t& at = place[static_cast<size_t>(code)];
    if (at == 0) {
      if (value.empty()) return;  // an empty text on an empty slot changes nothing
      if (slots_used == slots.size()) slots.emplace_back();
      at = static_cast<uint16_t>(slots_used++);
      used.push_back(code);
      slots[at].room = 0;
    }
    slot_& s = slots[at];
    if (value.size() > s.room) {
      const size_t room = std::max<size_t>(value.size(), 16);
      if (text_used + room > text.size()) text.resize(std::max(2 * text.size(), text_used + room));
      s.at = text_used;
      s.room = room;
      text_used += room;
    }
    copy_short(text.data() + s.at, value);
    s.size = value.size();
    s.number = number;
  }
};

// Extents of the coordinates the ENTITIES section gave, before the move: where the content lies.
// A value beyond every range (no drawing holds one) does not count.
struct dxf_extents_ {
  double x1 = std::numeric_limits<double>::infinity(), y1 = std::numeric_limits<double>::infinity();
  double x2 = -std::numeric_limits<double>::infinity(), y2 = -std::numeric_limits<double>::infinity();
  void add_x(double v) {
    if (!std::isfinite(v)) return;
    if (v < x1) x1 = v;
    if (v > x2) x2 = v;
  }
  void add_y(double v) {
    if (!std::isfinite(v)) return;
    if (v < y1) y1 = v;
    if (v > y2) y2 = v;
  }
};

// The properties every entity record shares.
struct dxf_entity_props_ {
  int32_t layer = 1;
  bool layer_zero = false;
  int32_t color = color_by_layer_;
  int16_t style = 0;
  bool mirrored = false;  // extrusion (0, 0, -1): x runs the other way
};

// An insert inside a block whose block was not complete when it was read.
struct dxf_pending_insert_ {
  int32_t target = 0;  // block definition that receives the members
  std::string name;
  float x = 0, y = 0, sx = 1, sy = 1, rot = 0;  // rotation in radians
  float base_x = 0, base_y = 0;                 // the target block's base point
};

struct dxf_import_state_rec_ {
  std::string section;
  // The section asked about once per record, told apart once per section.
  bool in_blocks = false, in_entities = false, in_tables = false;
  std::string keyword;
  bool result = false;
  bool block_open = false;
  float base_x = 0, base_y = 0;
  int32_t block_count = 0;
  int32_t member_count = 0;
  int32_t linetype_count = 0;
  std::vector<float> dashes;  // at most six
  std::string header_var;
  int32_t last_dimstyle = 0;
  float extmin_x = 0, extmin_y = 0;  // as $EXTMIN gave them
  std::string mtext_chunks;          // groups 3 of an MTEXT, in file order
  // An MTEXT's embedded-object part (from group 101 on) repeats codes such as 10, 40 and 50
  // with other meanings; the text's own values stand, so its pairs are passed over.
  bool mtext_embedded = false;
  bool in_vertex = false;  // the POLYLINE record has reached its VERTEX records
  // Dimension-style overrides of the DIMENSION record being read.
  bool ovr_in_list = false;
  bool ovr_has = false;
  int32_t ovr_counter = 0;
  int32_t ovr_code = 0;
  dimstyle_rec_ ovr_style;
  // Name as read -> layer number; looked up by the record's text without a copy.
  struct name_hash_ {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int32_t, name_hash_, std::equal_to<>> layers;
  std::vector<dxf_pending_insert_> pending;
  dxf_codepage_ codepage;  // by which the file's texts are read
  std::string decoded;     // the last value read by it
  // Member copies that nested inserts may make: a few per entity record read before the
  // blocks are placed, never fewer than the floor. A file of a few kilobytes whose blocks
  // insert one another over and over would otherwise fill the memory with copies.
  int64_t entity_records = 0;  // records of the BLOCKS and ENTITIES sections so far
  int64_t copies_made = 0;
  bool copies_left_out = false;  // the budget ran out: the user is told
  // Entity records the import makes nothing of, by kind in the order first met, with their
  // counts: the user is told.
  std::vector<std::pair<std::string, int64_t>> left_out;
  bool in_paper_block = false;  // inside a *Paper_Space block: its entities are paper space
  int64_t unshown_texts = 0;    // texts holding characters the stroke fonts cannot show
  float descent = -1;           // how far the font reaches below the baseline, per unit of height; -1 unknown

  // Model space is moved by what its content asks for: known once read, or before a read again.
  dxf_extents_ content;
  bool origin_fixed = false;  // the move is known before the read: the header does not set it
  std::string current_layer;  // $CLAYER as read, made active once the layers are known
  dxf_record_rec_ rec;
};

// Entities of paper space are counted under this kind, named by the language text of the key.
inline constexpr std::string_view dxf_paper_space_kind_ = "message.leftout.paperspace";

// A name of the file (layer, block, dimension style) as the drawing keeps it: escapes of
// characters the code page holds decoded, characters it lacks as escapes.
std::string dxf_name_text_(std::string_view raw);
// A DIMPOST or DIMAPOST text as the style keeps it, special characters and escapes decoded.
std::string dxf_affix_text_(std::string_view raw);
// A text as the drawing keeps it; one holding characters the fonts cannot show is counted.
std::string dxf_kept_text_(dxf_import_state_rec_& st, std::string text);

// The move of one axis for content read at [lo, hi] (none read when lo > hi) after a read moved
// by `used`: none for content that comes within 32,768 of the origin; `used` when it brings the
// content as near, or when there is none; else the content's near end.
float dxf_content_offset_(float used, double lo, double hi);
// Makes the layer $CLAYER names active, else layer "0"; never Defpoints.
void dxf_active_layer_(zaz_class_& e, const dxf_import_state_rec_& st);

// Bodies, each called with the complete record.
void dxf_header_variable_(zaz_class_& e, dxf_import_state_rec_& st);
void dxf_table_record_(zaz_class_& e, dxf_import_state_rec_& st);
void dxf_entity_(zaz_class_& e, dxf_import_state_rec_& st);
void dxf_override_pair_(zaz_class_& e, dxf_import_state_rec_& st);
void dxf_resolve_pending_inserts_(zaz_class_& e, dxf_import_state_rec_& st);

// Hands an object made in BLOCKS or ENTITIES to the open block definition.
void dxf_collect_block_member_(zaz_class_& e, dxf_import_state_rec_& st, int32_t record_, bool layer_zero_);
// Copies the members of block `source` into block `target`, placed by an insert, relative to
// the target's base point; false when the copy budget ran out.
bool dxf_explode_into_(zaz_class_& e, dxf_import_state_rec_& st, int32_t target, int32_t source, float x, float y,
                       float sx, float sy, float rot_rad, float base_x, float base_y);

}  // namespace exchange_
