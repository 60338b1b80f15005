// The DXF reader: line ends, pairs, records, sections and the end of the import.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/file/file_kind.h"
#include "engine/zaz_class.h"
#include "exchange/dxf_import.h"
#include "exchange/engine_bridge.h"
#include "platform/core/file_io.h"
#include "platform/core/file_sync.h"
#include "platform/core/memory.h"
#include "shell/files.h"
#include "shell/language.h"
#include "shell/program_dir.h"

using namespace exchange_;

namespace {

#if defined(__SSE2__)
// Bit k set where p[k] is a CR or an LF, for the 16 bytes at p.
inline uint32_t end_marks(const char* p) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(w, _mm_set1_epi8('\r')));
  return static_cast<uint32_t>(_mm_movemask_epi8(hit));
}
#endif

// The first CR or LF in p[from, n), or n: sixteen or eight bytes at a time, then byte by byte.
size_t line_end(const char* p, size_t from, size_t n) {
  size_t i = from;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16)
    if (const uint32_t m = end_marks(p + i)) return i + static_cast<size_t>(std::countr_zero(m));
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (; i + 8 <= n; i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, p + i, 8);
      const uint64_t lf = w ^ (ones * '\n'), cr = w ^ (ones * '\r');
      // The lowest flag of each word marks its first zero byte exactly.
      const uint64_t hit = (((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs;
      if (hit) return i + static_cast<size_t>(std::countr_zero(hit) >> 3);
    }
  }
  while (i < n && p[i] != '\n' && p[i] != '\r') ++i;
  return i;
}

// The lines of a file, read block by block into one buffer that is used again and again, so
// a large drawing never needs storage of its own size (nor is the buffer cleared before each
// read: for a small drawing that clearing was most of the import); CR LF, a lone CR and a lone
// LF each end one line. Lines come two at a time (a group code and its value) and stay valid until the
// next call.
class pair_source_ {
 public:
  explicit pair_source_(const std::string& path) : file_(path) {}
  bool is_open() const { return file_.is_open(); }
  uint64_t size() const { return file_.size(); }
  uint64_t consumed() const { return base_ + pos_; }
  // The reading stopped short of the size the file had when opened (a read failed, or the
  // file shrank meanwhile).
  bool short_read() const { return eof_ && base_ + len_ != file_.size(); }

  // The first n bytes (fewer in a shorter file); call before any pair.
  std::string_view head(size_t n) {
    if (len_ == 0 && !eof_) fill();
    return std::string_view(buf_.get(), len_).substr(0, n);
  }

  // The next line and the one after it (has_second false, second empty, when the file ends
  // first). False at the end of the file.
  bool next_pair(std::string_view& first, std::string_view& second, bool& has_second) {
    // The common case first: both lines end inside the buffer, each end with a byte after it
    // (so a CR LF is seen whole), and no refill can be needed.
    if (const char* p = buf_.get(); p) {
      const size_t n = len_;
#if defined(__SSE2__)
      // Most pairs fit in 32 bytes: both ends from one look at them.
      if (pos_ + 32 <= n) {
        const uint32_t m = end_marks(p + pos_) | (end_marks(p + pos_ + 16) << 16);
        if (m != 0) {
          const unsigned e1 = static_cast<unsigned>(std::countr_zero(m));
          const unsigned b = e1 + ((p[pos_ + e1] == '\r' && e1 + 1 < 32 && p[pos_ + e1 + 1] == '\n') ? 2 : 1);
          const uint32_t rest = b < 32 ? m & ~((uint32_t(1) << b) - 1) : 0;
          if (rest != 0) {
            const unsigned e2 = static_cast<unsigned>(std::countr_zero(rest));
            if (e2 + 1 < 32) {
              keep_ = pos_;
              first = std::string_view(p + pos_, e1);
              second = std::string_view(p + pos_ + b, e2 - b);
              has_second = true;
              pos_ += e2 + ((p[pos_ + e2] == '\r' && p[pos_ + e2 + 1] == '\n') ? 2 : 1);
              return true;
            }
          }
        }
      }
#endif
      const size_t e1 = line_end(p, pos_, n);
      if (e1 + 1 < n) {
        const size_t b = e1 + ((p[e1] == '\r' && p[e1 + 1] == '\n') ? 2 : 1);
        const size_t e2 = line_end(p, b, n);
        if (e2 + 1 < n) {
          keep_ = pos_;
          first = std::string_view(p + pos_, e1 - pos_);
          second = std::string_view(p + b, e2 - b);
          has_second = true;
          pos_ = e2 + ((p[e2] == '\r' && p[e2 + 1] == '\n') ? 2 : 1);
          return true;
        }
      }
    }
    keep_ = pos_;
    size_t a = 0, al = 0, b = 0, bl = 0;
    if (!line(a, al)) return false;
    has_second = line(b, bl);
    first = std::string_view(buf_.get() + keep_ + a, al);
    second = has_second ? std::string_view(buf_.get() + keep_ + b, bl) : std::string_view();
    return true;
  }

 private:
  static constexpr size_t block_ = size_t(64) << 10;

  // The next line as start and length counted from keep_ (reading on as needed).
  bool line(size_t& start, size_t& length) {
    size_t scan = pos_;
    for (;;) {
      const char* p = buf_.get();
      const size_t n = len_;
      const size_t end = line_end(p, scan, n);
      // A CR last in the buffer may be the first half of a CR LF: look at the next byte first.
      if (end < n && (p[end] == '\n' || end + 1 < n || eof_)) {
        start = pos_ - keep_, length = end - pos_;
        pos_ = end + ((p[end] == '\r' && end + 1 < n && p[end + 1] == '\n') ? 2 : 1);
        return true;
      }
      if (eof_) {
        if (pos_ >= n) return false;
        start = pos_ - keep_, length = n - pos_;
        pos_ = n;
        return true;
      }
      scan = end - keep_;  // where the search goes on once fill() has moved the kept bytes
      fill();
    }
  }

  // Drops the bytes before keep_ and reads the next block after what is left (the buffer
  // grows only for a line longer than a block).
  void fill() {
    if (keep_ > 0) {
      std::memmove(buf_.get(), buf_.get() + keep_, len_ - keep_);
      len_ -= keep_, pos_ -= keep_, base_ += keep_, keep_ = 0;
    }
    if (cap_ - len_ < block_) {
      cap_ = std::max(2 * cap_, len_ + 2 * block_);
      std::unique_ptr<char[]> more(new char[cap_]);  // not cleared: the read fills it
      if (len_) std::memcpy(more.get(), buf_.get(), len_);
      buf_ = std::move(more);
    }
    const size_t got = file_.read_into(buf_.get() + len_, block_);
    len_ += got;
    if (got < block_) eof_ = true;
  }

  regular_file_reader_ file_;
  std::unique_ptr<char[]> buf_;
  size_t len_ = 0, cap_ = 0;   // bytes held; bytes the buffer has room for
  size_t pos_ = 0, keep_ = 0;  // next byte to read; first byte the lines handed out need
  uint64_t base_ = 0;          // file offset of buf_[0]
  bool eof_ = false;
};

// Whether a "0" / "SECTION" pair exists, read as the reader pairs the lines.
bool has_section(pair_source_& src) {
  std::string_view code, value;
  bool has_value = false;
  while (src.next_pair(code, value, has_value)) {
    if (!has_value) return false;
    if (dxf_trim_(code) == "0" && dxf_upper_(dxf_trim_(value)) == "SECTION") return true;
  }
  return false;
}

// Whether a text holds a byte beyond ASCII: one the code page decides.
bool has_high_byte(std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080u) return true;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return true;
  return false;
}

// An MTEXT's text is read whole, chunks and last part together: a writer may cut a
// two-byte character between two chunks.
void decode_mtext(dxf_import_state_rec_& st) {
  if (!has_high_byte(st.mtext_chunks) && !has_high_byte(st.rec.get(1))) return;
  const std::string whole = st.codepage.decode(std::string(st.mtext_chunks).append(st.rec.get(1)));
  st.mtext_chunks.clear();
  st.rec.set(1, whole);
}

void end_record(zaz_class_& e, dxf_import_state_rec_& st) {
  const std::string& k = st.keyword;
  if (st.in_tables) {
    if (k == "LAYER" || k == "LTYPE" || k == "DIMSTYLE") dxf_table_record_(e, st);
  } else if (st.in_blocks || st.in_entities) {
    ++st.entity_records;
    if (k == "MTEXT") decode_mtext(st);
    dxf_entity_(e, st);
  }
}

void set_section(dxf_import_state_rec_& st, std::string name) {
  st.section = std::move(name);
  st.in_blocks = st.section == "BLOCKS";
  st.in_entities = st.section == "ENTITIES";
  st.in_tables = st.section == "TABLES";
}

// The keyword of a record the read loop starts: the value upper-cased into `upper`. Every
// code-0 pair starts a record, known kind or not, so a kind this reader does not know never
// lends its values to the record before it.
void record_keyword(std::string_view value, std::string& upper) {
  upper.assign(value);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool is_vertex(std::string_view v) {
  return v.size() == 6 && (v[0] | 0x20) == 'v' && (v[1] | 0x20) == 'e' && (v[2] | 0x20) == 'r' &&
         (v[3] | 0x20) == 't' && (v[4] | 0x20) == 'e' && (v[5] | 0x20) == 'x';
}

void reset_record(zaz_class_& e, dxf_import_state_rec_& st) {
  e.vertex_clear_(false_);
  st.rec.reset();
  st.dashes.clear();
  st.in_vertex = false;
  st.mtext_chunks.clear();
  st.mtext_embedded = false;
  st.ovr_in_list = st.ovr_has = false;
  st.ovr_counter = st.ovr_code = 0;
}

void apply_header_variable(zaz_class_& e, dxf_import_state_rec_& st) {
  // The release and the code page come before any text they decide.
  if (st.header_var == "$ACADVER") st.codepage.set_version(st.rec.get(1));
  if (st.header_var == "$DWGCODEPAGE") st.codepage.set_name(st.rec.get(3));
  if (!st.header_var.empty()) dxf_header_variable_(e, st);
  st.header_var.clear();
}

// The records whose pairs the reader treats one by one, told apart once per record.
enum class pair_kind_ { other, polyline, lwpolyline, ltype, mtext, dimension };

pair_kind_ pair_kind(std::string_view k) {
  // clang-format off
  switch (k.size()) {  // by length first: one comparison of known length each
    case 5: return dxf_is_(k, "LTYPE") ? pair_kind_::ltype : dxf_is_(k, "MTEXT") ? pair_kind_::mtext : pair_kind_::other;
    case 8: return dxf_is_(k, "POLYLINE") ? pair_kind_::polyline : pair_kind_::other;
    case 9: return dxf_is_(k, "DIMENSION") ? pair_kind_::dimension : pair_kind_::other;
    case 10: return dxf_is_(k, "LWPOLYLINE") ? pair_kind_::lwpolyline : pair_kind_::other;
    default: return pair_kind_::other;
  }
  // clang-format on
}

// dxf_trim_ for a line of the file, most of which have nothing to trim.
std::string_view trim_line(std::string_view s) {
  if (s.empty()) return s;
  const char a = s.front(), b = s.back();
  if (a != ' ' && a != '\t' && b != ' ' && b != '\t') return s;
  return dxf_trim_(s);
}

// The group code of a pair: a code of plain digits is read straight, anything else as a
// number rounded to a whole one, as before. False when there is none.
bool group_code(std::string_view text, int32_t& code) {
  if (!text.empty() && text.size() <= 9) {
    int32_t v = 0;
    size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
    if (i == text.size()) return code = v, true;
  }
  return dxf_has_number_(text) && dxf_whole_(text, code);
}

// A polyline that says how many vertices it has gets room for them at once (and for the
// first again, should it be closed), up to a bound: the count is only the file's word, and a
// file of many polylines that each claim millions must not cost megabytes apiece.
void reserve_vertices(zaz_class_& e, double count) {
  constexpr double most = double(1 << 16);
  if (!(count > 0)) return;
  std::vector<vertex_rec_>& v = e.vertices.main;
  const size_t before = v.capacity();
  v.reserve(static_cast<size_t>(std::min(count, most)) + 1);
  if (v.capacity() != before) prefault_for_write_(v.data(), v.capacity() * sizeof(vertex_rec_));
}

// A value pair of the current record, of kind `kind`; `raw` is the value line untrimmed.
void value_pair(zaz_class_& e, dxf_import_state_rec_& st, pair_kind_ kind, std::string_view code_text,
                std::string_view value, std::string_view raw) {
  int32_t code = 0;
  if (!group_code(code_text, code)) return;
  if (code < 0 || code > dxf_max_code_) return;
  if (kind == pair_kind_::polyline) {
    if (code == 0) st.in_vertex = true;  // the read loop hands on only a VERTEX
    // Vertices belong to their polyline: they do not change its layer, colour, type or flags.
    if (st.in_vertex && (code == 8 || code == 62 || code == 6 || code == 70)) return;
  } else if (kind == pair_kind_::mtext) {
    if (code == 101) st.mtext_embedded = true;
    if (st.mtext_embedded) return;
    // A long text comes in chunks cut wherever the writer's limit fell, blanks included:
    // they are kept as written and the whole text is trimmed once.
    if (code == 1 || code == 3) value = raw;
  }
  // Texts beyond ASCII are read by the file's code page as they arrive, so every body gets
  // them as the drawing keeps them; an MTEXT's text waits for its last part.
  if (has_high_byte(value) && !(kind == pair_kind_::mtext && (code == 1 || code == 3))) {
    st.decoded = st.codepage.decode(value);
    value = st.decoded;
  }
  st.rec.set(code, value);
  switch (kind) {
    case pair_kind_::lwpolyline:
      if (code == 90) reserve_vertices(e, st.rec.num(90));
      if (code == 20) e.vertex_add_(st.rec.f(10), st.rec.f(20), 0, false_);
      if (code == 42 && e.vertex_count_(false_) > 0) e.vertex_pa_(0, st.rec.f(42));
      break;
    case pair_kind_::polyline:
      if (code == 20) e.vertex_add_(st.rec.f(10), st.rec.f(20), 0, false_);
      break;
    case pair_kind_::ltype:
      if (code == 49 && st.dashes.size() < 6) st.dashes.push_back(std::fabs(st.rec.f(49)));
      break;
    case pair_kind_::mtext:
      if (code == 3) st.mtext_chunks.append(value);
      break;
    case pair_kind_::dimension: dxf_override_pair_(e, st); break;
    case pair_kind_::other: break;
  }
}

// What an import read short of the file, for the user: a file that stops before its EOF
// record (what was read is kept), nested inserts that would make more copies than the import
// allows, and the entity kinds that made nothing, with their counts.
struct read_outcome_ {
  dxf_extents_ content;  // where the content of model space lies, as read
  bool ended_early = false;
  bool copies_left_out = false;
  int64_t unshown_texts = 0;     // texts kept with characters the fonts cannot show
  std::string unknown_codepage;  // the file's code page name, not known: texts read as Windows-1252
  std::vector<std::pair<std::string, int64_t>> left_out;
  bool unsteady = false;  // the file changed under every read
};

// A move of model space decided before the read, in place of the header's.
struct fixed_origin_ {
  float x = 0, y = 0;
};

// Reads the pairs of the file into e, a drawing of its own. False when the file holds no
// section before its end or shrank while it was read.
bool read_dxf_drawing(zaz_class_& e, const std::string& file_, read_outcome_& out,
                      const fixed_origin_* fixed = nullptr) {
  e.exchange.pair_counter_ = 0;
  e.work_begin_();
  e.progress_refresh_(0);
  bridge_file_new_(e, false);
  e.backcolor_(0);
  e.page_add_("DXF", 297, 210);
  const std::string fonts = program_dir_() + "fonts/";
  bridge_font_add_(e, fonts + "technic_normal");
  bridge_font_add_(e, fonts + "technic_italic");
  bridge_font_id_(e, 1);
  e.dxf_aci_palette_();
  e.exchange.linetypes.assign(1, dxf_linetype_rec_{});
  e.exchange.block_names.assign(1, dxf_block_entry_rec_{});
  e.progress_refresh_(10);

  dxf_import_state_rec_ st;
  if (fixed) {
    st.origin_fixed = true;
    e.store.origin_x = fixed->x;
    e.store.origin_y = fixed->y;
  }
  // Read once, a block at a time; every line below is a view into the block buffer.
  pair_source_ lines(file_);
  if (!lines.is_open()) return false;
  const double length = static_cast<double>(std::max<uint64_t>(lines.size(), 1));
  std::string_view code_line, value_line;
  bool has_value = false;
  pair_kind_ kind = pair_kind_::other;  // of st.keyword
  bool in_header = false;               // st.section is HEADER
  std::string upper;                    // the upper-cased value of a code-0 pair
  while (lines.next_pair(code_line, value_line, has_value)) {
    if (++e.exchange.pair_counter_ % 1000 == 0) {
      e.progress_refresh_(static_cast<int32_t>(round_even_(10 + 90 * double(lines.consumed()) / length)));
      e.work_percent_(static_cast<int32_t>(100 * double(lines.consumed()) / length));
      if (e.work_poll_()) return false;  // stopped: the drawing read so far is dropped
    }
    const std::string_view code = trim_line(code_line);
    const std::string_view value = trim_line(value_line);
    if (in_header && code == "9" && !value.empty() && value[0] == '$') {
      apply_header_variable(e, st);
      st.rec.clear();
      st.header_var = dxf_upper_(value);
      continue;
    }
    // A VERTEX goes on its POLYLINE's record (its SEQEND ends both); any other code-0 pair
    // ends the record.
    if (code.size() == 1 && code[0] == '0' && !(kind == pair_kind_::polyline && is_vertex(value))) {
      record_keyword(value, upper);
      // A header variable ends where the next record starts: apply it while its values are
      // still held, before the record slots are emptied.
      if (in_header) apply_header_variable(e, st);
      end_record(e, st);
      reset_record(e, st);
      st.keyword = upper;
      kind = pair_kind(st.keyword);
      const std::string_view kw = st.keyword;  // compared by length first
      if (dxf_is_(kw, "SECTION")) {
        st.result = true;
        std::string_view c2, v2;
        bool has_v2 = false;
        if (lines.next_pair(c2, v2, has_v2) && has_v2 && dxf_trim_(c2) == "2")
          set_section(st, dxf_upper_(dxf_trim_(v2)));
      } else if (dxf_is_(kw, "ENDSEC")) {
        if (st.in_blocks) dxf_resolve_pending_inserts_(e, st);
        set_section(st, {});
      } else if (dxf_is_(kw, "EOF")) {
        break;  // whatever follows the end of file is not part of the drawing
      }
      in_header = st.section.size() == 6 && st.section == "HEADER";
      continue;
    }
    value_pair(e, st, kind, code, value, value_line);
  }
  out.ended_early = st.keyword != "EOF";
  if (out.ended_early) end_record(e, st);
  if (st.section == "HEADER") apply_header_variable(e, st);
  dxf_resolve_pending_inserts_(e, st);
  out.content = st.content;
  out.copies_left_out = st.copies_left_out;
  out.unshown_texts = st.unshown_texts;
  out.unknown_codepage = st.codepage.unknown_name_used();
  out.left_out = std::move(st.left_out);
  e.vertex_clear_(false_);

  if (e.dimstyles_count_() < 1) e.dimstyle_add_(lang_text_("common.dims.new"));
  if (e.layers_count_() < 1) e.layer_add_(lang_text_("common.layer.new"), true_, true_, color_auto_, color_none_, 0, 0);
  dxf_active_layer_(e, st);
  return st.result && !lines.short_read();
}

// Reads the file, moving model space by what its content asks for: a header's extents may be
// stale, and a move by them would put content that lies near the origin millions away, where
// single precision rounds every coordinate. The content's extents are known only once read, so
// a read whose move they do not confirm is made again with theirs.
bool read_dxf_placed_once(zaz_class_& e, const std::string& file_, read_outcome_& out) {
  if (!read_dxf_drawing(e, file_, out)) return false;
  const dxf_extents_& c = out.content;
  const fixed_origin_ want{dxf_content_offset_(e.store.origin_x, c.x1, c.x2),
                           dxf_content_offset_(e.store.origin_y, c.y1, c.y2)};
  if ((want.x == e.store.origin_x && want.y == e.store.origin_y) || e.store.memory_short) return true;
  out = read_outcome_{};
  return read_dxf_drawing(e, file_, out, &want);
}

// Reads before another program rewriting the file gives up.
constexpr int kDxfReads = 3;

// A file that another program rewrites while it is read would give records of both versions:
// it is read again while its stamp (size, times, inode) moves, and refused when it never holds.
bool read_dxf_placed(zaz_class_& e, const std::string& file_, read_outcome_& out) {
  for (int reads = 0; reads < kDxfReads; ++reads) {
    const file_stamp_rec_ before = file_stamp_of_(file_);
    const bool ok = read_dxf_placed_once(e, file_, out);
    if (file_stamp_of_(file_) == before || e.work_end_() == work_stopped_ || e.store.memory_short) return ok;
    out = read_outcome_{};
  }
  out.unsteady = true;
  return false;
}

// An engine is a third of a megabyte (its view table and property grid), which the system
// hands over as fresh memory to be cleared page by page: making one for every import cost a
// middling file a tenth of its reading time. The engine a file was read into is therefore kept,
// emptied by the take-over, for the next import; reading starts with a new drawing anyway.
std::atomic<zaz_class_*> spare_reader_{nullptr};

std::unique_ptr<zaz_class_> reader_engine() {
  if (zaz_class_* kept = spare_reader_.exchange(nullptr)) return std::unique_ptr<zaz_class_>(kept);
  return std::make_unique<zaz_class_>();
}

// Kept for the next import (never released: it lives as long as the program may import).
void keep_reader_engine(std::unique_ptr<zaz_class_> e) {
  e->progress_function_(nullptr);
  e->break_function_(nullptr);
  zaz_class_* none = nullptr;
  if (spare_reader_.compare_exchange_strong(none, e.get())) e.release();
}

// One message for everything the drawing lacks of the file: the kinds left out with their
// counts (paper space by its language text), the block copies the budget did not allow, and the
// texts that keep characters the fonts cannot show.
void tell_left_out(zaz_class_& e, const read_outcome_& o) {
  std::string key, detail;
  // The first part is the message's own; each further one follows with its heading.
  const auto part = [&](const char* k, const std::string& d) {
    if (key.empty()) {
      key = k, detail = d;
      return;
    }
    detail.append(detail.empty() ? "" : "\r\n").append(lang_text_(k));
    if (!d.empty()) detail.append("\r\n").append(d);
  };
  if (!o.left_out.empty())
    part("message.importleftout", kind_counts_text_(o.left_out, [](const std::string& kind) {
           return kind == dxf_paper_space_kind_ ? lang_text_(kind) : kind;
         }));
  if (o.copies_left_out) part("message.blockcopiesleftout", {});
  if (o.unshown_texts > 0) part("message.importunshown", std::to_string(o.unshown_texts));
  if (!o.unknown_codepage.empty()) part("message.importcodepage", o.unknown_codepage);
  if (!key.empty()) e.message_(key, detail);
}

}  // namespace

bool zaz_class_::file_import_acdxf_(const std::string& file_) {
  exchange.ended_early = false;
  exchange.refusal_told = false;
  work_begin_();
  if (file_exists_(file_) != true_) return false;
  // Binary DXF is not read (the user is told so); a file without any section is no drawing.
  // Both leave the current drawing as it is, as does a file that cannot be opened or is larger
  // than 4 GB.
  {
    pair_source_ probe(file_);
    if (!probe.is_open() || probe.size() > (uint64_t(1) << 32)) return false;
    if (binary_dxf_head_(probe.head(32))) {
      // A sound file in a form not read: the user is told so, not that it is damaged.
      exchange.refusal_told = true;
      message_("message.binarydxf");
      return false;
    }
    if (!has_section(probe)) return false;
  }

  // The file is read into a drawing of its own and taken over only when it was read, so a
  // file refused late (an EOF record before any section, a file that shrank meanwhile)
  // leaves the open drawing, its name and its changed flag as they were.
  std::unique_ptr<zaz_class_> fresh = reader_engine();
  zaz_class_* reader = fresh.get();
  fresh->progress_function_([this, reader] { progress_refresh_(reader->progress_()); });
  // The host's break procedure runs for the reader, as often as for this engine, and a stop the
  // host asks of this engine stops the reader.
  fresh->host.poll_every = host.poll_every;
  fresh->break_function_([this, reader] {
    work_percent_(reader->work_percent_());
    break_call_();
    if (host.stop_flag == true_) reader->work_stop_();
  });
  read_outcome_ outcome;
  file.memory_refused = false;
  bool ok = false;
  try {
    ok = read_dxf_placed(*fresh, file_, outcome);
  } catch (const std::bad_alloc&) {
    fresh.reset();  // what was read is given back before the user is told
  }
  // A file read only in part for want of memory is refused whole, as one that did not fit.
  if (!fresh || fresh->store.memory_short) {
    fresh.reset();
    progress_refresh_(-1);
    memory_refuse_();
    return false;
  }
  if (fresh->work_end_() == work_stopped_) host.work_end = work_stopped_;
  if (outcome.unsteady) {
    exchange.refusal_told = true;
    message_("message.filechanging", file_);
  }
  fresh->progress_function_(nullptr);
  fresh->break_function_(nullptr);
  if (ok) {
    file_new_(false_, "");
    take_drawing_(*fresh);
    store.origin_x = fresh->store.origin_x;
    store.origin_y = fresh->store.origin_y;
    exchange = std::move(fresh->exchange);  // the file's line types and block names stay asked for
    exchange.ended_early = outcome.ended_early;
    keep_reader_engine(std::move(fresh));  // its drawing moved out: nothing of it is held
  }
  progress_refresh_(-1);
  if (ok) tell_left_out(*this, outcome);
  return ok;
}

bool zaz_class_::import_ended_early_() const { return exchange.ended_early; }

bool zaz_class_::import_refusal_told_() const { return exchange.refusal_told; }

int32_t zaz_class_::dxf_layer_index_(const std::string& name_) const {
  const int32_t n = layers_count_();
  for (int32_t i = 1; i <= n; ++i)
    if (const layer_rec_* l = layer_ptr_(i); l && l->title == name_) return i;
  return 1;
}

int32_t zaz_class_::dxf_linetype_index_(const std::string& name_) const {
  if (name_.empty()) return 0;
  for (size_t i = 1; i < exchange.linetypes.size(); ++i) {
    const dxf_linetype_rec_& t = exchange.linetypes[i];
    if (t.name == name_ && !t.dash_pattern_.empty()) return t.line_style;
  }
  return 0;
}

void zaz_class_::dxf2x0_(float v210_, float v220_, float v230_, float xp_, float yp_, float zp_, float& x2d_,
                         float& y2d_) const {
  if (v210_ == 0 && v220_ == 0) {
    x2d_ = xp_, y2d_ = yp_;
  } else if (v210_ == 0 && v230_ == 0) {
    x2d_ = xp_, y2d_ = zp_;
  } else if (v220_ == 0 && v230_ == 0) {
    x2d_ = yp_, y2d_ = zp_;
  } else {
    x2d_ = xp_, y2d_ = yp_;
  }
}
