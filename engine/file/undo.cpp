// Undo and redo: a before copy taken by state_begin_, one state file per step written by
// state_save_, and state_undo_ applying either side of a step.
// The before copy shares the chunks of the live tables, so a step costs what it changed: only
// chunks written since state_begin_ are compared record by record, and the chunks of main
// records that stayed shared are looked into only when they may point at a changed entry.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/file/codec.h"
#include "engine/file/links.h"
#include "engine/file/record_compare.h"
#include "engine/file/state_format.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"

namespace {

std::vector<std::string> reserved_texts(const std::vector<page_rec_>& pages) {
  std::vector<std::string> out;
  for (const page_rec_& p : pages) out.push_back(p.reserved);
  return out;
}

// One side of a step, as read back from its file. The selection stays as the file's flags
// (16-bit each, entry 0 first); it is empty for a side whose selection was not read.
struct state_side {
  record_counts_rec_ counts{};
  std::string_view selection;
  int32_t active_page = 0;
  std::vector<page_rec_> pages;
  std::vector<block_def_rec_> blocks;
};

flag16_ flag_at(std::string_view flags, size_t i) {
  int16_t f = 0;
  std::memcpy(&f, flags.data() + 2 * i, 2);
  return f;
}

struct state_image {
  uint8_t kind = 0;  // 0 before, 1 after
  int32_t record = 0;
  object_rec_ header;
  int32_t entry = 0;  // where its type record waits in the parsed tables
};

struct parsed_state {
  state_side side[2];
  std::vector<state_image> images;
  object_tables_ entries;
};

constexpr size_t counts_bytes = 2 * sizeof(record_counts_rec_);

size_t selection_bytes(int32_t count0) { return (size_t(std::max(count0, 0)) + 1) * 2; }

// The bytes of a state file, less the selection of side `skip` (0 or 1; -1 reads it all),
// which is passed over where it lies: a step applies the selection of one side only.
std::optional<std::string> read_state_bytes(const std::string& path, int skip, uint64_t& file_size) {
  regular_file_reader_ in(path);
  if (!in.is_open()) return std::nullopt;
  file_size = in.size();
  std::string out;
  if (skip < 0 || in.read(out, counts_bytes) < counts_bytes) {
    in.read(out, size_t(file_size - out.size()));
    return out;
  }
  int32_t count0[2];
  for (size_t k = 0; k < 2; ++k) std::memcpy(&count0[k], out.data() + k * sizeof(record_counts_rec_), 4);
  uint64_t at = counts_bytes;
  for (int k = 0; k < 2; ++k) {
    const size_t n = selection_bytes(count0[k]);
    if (k == skip) {
      if (!in.skip(n)) return out;  // cut short: the parse refuses it
    } else if (in.read(out, n) < n) {
      return out;
    }
    at += n;
  }
  in.read(out, size_t(file_size - at));
  return out;
}

// Parses a state file read by read_state_bytes; false when any part is missing or out of
// bounds.
bool parse_state(std::string_view data, int skip, parsed_state& s) {
  byte_reader_ r(data);
  for (auto& side : s.side) get_state_counts_(r, side.counts);
  for (int k = 0; k < 2; ++k) {
    if (k == skip) continue;
    const size_t n = selection_bytes(s.side[k].counts[0]);
    const size_t at = r.pos();
    if (!r.skip(n)) return false;
    s.side[k].selection = data.substr(at, n);
  }
  for (auto& side : s.side)
    if (!get_state_pages_(r, side.active_page, side.pages)) return false;
  for (auto& side : s.side)
    if (!get_state_blocks_(r, side.blocks)) return false;
  const int32_t max_record = std::max(s.side[0].counts[0], s.side[1].counts[0]);
  while (r.ok() && !r.at_end()) {
    state_image img;
    int32_t header_length = 0, record_length = 0;
    r.read(img.kind);
    r.read(img.record);
    r.read(header_length);
    if (!r.ok()) return false;
    if (img.record < 1 || header_length < 1) break;
    r.read(record_length);
    if (!get_state_header_(r, img.header)) return false;
    const int32_t type = img.header.type;
    // An image names a record and an entry the step's counters know of; anything else is damage.
    if (img.record > max_record || type < 1 || type > object_kinds_ || img.header.index < 1 ||
        img.header.index > std::max(s.side[0].counts[size_t(type)], s.side[1].counts[size_t(type)]))
      return false;
    s.entries.visit(type, [&](auto& table) {
      if (table.empty()) table.resize(1);
      img.entry = int32_t(table.size());
      table.emplace_back();
    });
    if (!get_state_entry_(r, s.entries, type, img.entry)) return false;
    s.images.push_back(std::move(img));
  }
  return r.ok();
}

using objects_table = chunk_table_<object_rec_>;
constexpr size_t main_chunk = objects_table::chunk_size;

// The note of chunk k of a main table, worked out again only when the chunk was written
// since (a write clears the chunk's mark).
const chunk_note_& note_of(std::vector<chunk_note_>& notes, const objects_table& t, size_t k) {
  static uint64_t last_mark = 0;
  if (notes.size() <= k) notes.resize(k + 1);
  chunk_note_& n = notes[k];
  const uint64_t mark = t.mark(k);
  if (mark != 0 && n.mark == mark) return n;
  n.any_selected = false;
  n.lo.fill(INT32_MAX);
  n.hi.fill(INT32_MIN);
  const size_t end = std::min(t.size(), (k + 1) * main_chunk);
  for (size_t i = k * main_chunk; i < end; ++i) {
    const object_rec_& o = t[i];
    if (o.selected != false_) n.any_selected = true;
    if (o.type >= 1 && o.type <= object_kinds_) {
      n.lo[size_t(o.type)] = std::min(n.lo[size_t(o.type)], o.index);
      n.hi[size_t(o.type)] = std::max(n.hi[size_t(o.type)], o.index);
    }
  }
  n.mark = ++last_mark;
  t.set_mark(k, n.mark);
  return n;
}

// Flags 0..c of a main table as the state file holds them (entry 0 and records beyond the
// table are 0). Chunks without a selected record are written as zeros in one piece.
void put_selection(plain_file_writer_& out, std::vector<chunk_note_>& notes, const objects_table& t, int32_t c) {
  byte_writer_ w;
  w.put<int16_t>(0);
  const size_t last = size_t(std::max(c, 0));
  size_t i = 1;
  while (i <= last) {
    if (i >= t.size()) {
      out.write(w.data());
      w.clear();
      out.zeros(uint64_t(last - i + 1) * 2);
      break;
    }
    const size_t k = i / main_chunk;
    const size_t end = std::min({last, (k + 1) * main_chunk - 1, t.size() - 1});
    if (!note_of(notes, t, k).any_selected) {
      out.write(w.data());
      w.clear();
      out.zeros(uint64_t(end - i + 1) * 2);
    } else {
      for (size_t j = i; j <= end; ++j) w.put<int16_t>(t[j].selected);
    }
    i = end + 1;
  }
  out.write(w.data());
}

// Flags are written only where they change, so the chunks the before copy still shares are
// not copied for nothing.
void set_selected(objects_table& t, size_t i, flag16_ f) {
  if (std::as_const(t)[i].selected != f) t[i].selected = f;
}

bool any_set(std::string_view bytes) {
  unsigned char any = 0;
  for (char c : bytes) any |= static_cast<unsigned char>(c);
  return any != 0;
}

// Records 1..count0 take the flags of a state file's selection in one pass: a chunk whose flags
// in the file are all clear and whose records hold no selected one (as its note tells, worked
// out again only after a write into it) is passed over.
void apply_selection(objects_table& t, std::vector<chunk_note_>& notes, std::string_view flags, int32_t count0) {
  if (flags.size() < 2 || t.empty()) return;
  const size_t last = std::min({size_t(count0), flags.size() / 2 - 1, t.size() - 1});
  for (size_t k = 0; k * main_chunk <= last; ++k) {
    const size_t lo = std::max<size_t>(1, k * main_chunk), hi = std::min(last, (k + 1) * main_chunk - 1);
    if (lo > hi) continue;
    if (!any_set(flags.substr(2 * lo, 2 * (hi - lo + 1))) && !note_of(notes, t, k).any_selected) continue;
    for (size_t i = lo; i <= hi; ++i) set_selected(t, i, flag_at(flags, i));
  }
}

// Entries of one kind that differ from the before table: looked for only in chunks the live
// table no longer shares with it, and where the before table does not reach. Ascending.
template <class Table>
std::vector<int32_t> changed_entries(int32_t type, const Table& live, const Table& snap, const object_tables_& lt,
                                     const object_tables_& st) {
  std::vector<int32_t> out;
  const size_t cs = Table::chunk_size;
  for (size_t k = 0; k * cs < live.size(); ++k) {
    const size_t lo = std::max<size_t>(1, k * cs), hi = std::min(live.size(), (k + 1) * cs);
    const bool shared = live.same_chunk(k, snap);
    for (size_t i = shared ? std::max(lo, snap.size()) : lo; i < hi; ++i)
      if (i >= snap.size() || type_entries_differ_(type, lt, int32_t(i), st, int32_t(i))) out.push_back(int32_t(i));
  }
  return out;
}

// The main records a step changed, in ascending order: a record is new, or its main record
// differs from the before copy, or its entry does. Chunks of main records still shared with
// the before copy are unchanged themselves; they are looked into only when their note says a
// record there may use a changed entry or one out of either table's reach.
std::vector<int32_t> changed_records(zaz_class_& e) {
  const object_tables_& live = e.store.live;
  const object_tables_& snap = e.store.snapshot;
  std::array<std::vector<int32_t>, object_kinds_ + 1> entries;
  std::array<int64_t, object_kinds_ + 1> reach{};
  for (int32_t t = 1; t <= object_kinds_; ++t) {
    live.visit(t, [&](const auto& lt) {
      snap.visit(t, [&](const auto& sn) {
        if constexpr (std::is_same_v<std::decay_t<decltype(lt)>, std::decay_t<decltype(sn)>>) {
          entries[size_t(t)] = changed_entries(t, lt, sn, live, snap);
          reach[size_t(t)] = int64_t(std::min(lt.size(), sn.size()));
        }
      });
    });
  }
  auto may_point_at_change = [&](const chunk_note_& n) {
    for (int32_t t = 1; t <= object_kinds_; ++t) {
      const int32_t lo = n.lo[size_t(t)], hi = n.hi[size_t(t)];
      if (lo > hi) continue;
      if (lo < 1 || hi >= reach[size_t(t)]) return true;
      const auto& ch = entries[size_t(t)];
      auto it = std::lower_bound(ch.begin(), ch.end(), lo);
      if (it != ch.end() && *it <= hi) return true;
    }
    return false;
  };
  std::vector<chunk_note_>& notes = e.file.notes;
  const int32_t count0 = e.store.counts[0];
  const int64_t before_count = int64_t(snap.objects.size()) - 1;
  const int64_t last = std::min<int64_t>(count0, int64_t(live.objects.size()) - 1);
  std::vector<int32_t> changed;
  for (size_t k = 0; int64_t(k * main_chunk) <= last; ++k) {
    const int64_t lo = std::max<int64_t>(1, int64_t(k * main_chunk));
    const int64_t hi = std::min<int64_t>(last, int64_t((k + 1) * main_chunk) - 1);
    const bool look = hi > before_count || !live.objects.same_chunk(k, snap.objects) ||
                      may_point_at_change(note_of(notes, live.objects, k));
    if (!look) continue;
    for (int64_t i = lo; i <= hi; ++i) {
      const object_rec_& o = live.objects[size_t(i)];
      if (i > before_count || is_set_(e.record_differs_(0, int32_t(i))) || is_set_(e.record_differs_(o.type, o.index)))
        changed.push_back(int32_t(i));
    }
  }
  return changed;
}

}  // namespace

void zaz_class_::state_begin_() {
  undo_before_& b = file.before;
  b.counts = store.counts;
  b.pages = pages.pages;
  if (b.pages.empty()) b.pages.resize(1);
  b.pages[0] = page_rec_{};
  b.active_page = pages.active;
  b.blocks = link_library_(*this).blocks;
  if (b.blocks.empty()) b.blocks.resize(1);
  b.blocks[0] = block_def_rec_{};
  // The before tables share the live chunks: the copy costs a pointer per chunk, and a chunk
  // is copied only when the change writes into it.
  for (int32_t type = 0; type <= object_kinds_; ++type) {
    const size_t end = size_t(std::max(store.counts[size_t(type)], 0)) + 1;
    store.live.visit(type, [&](const auto& live) {
      store.snapshot.visit(type, [&](auto& snap) {
        if constexpr (std::is_same_v<std::decay_t<decltype(live)>, std::decay_t<decltype(snap)>>)
          snap.share_prefix(live, end);
      });
    });
  }
  for (int32_t type = 0; type <= object_kinds_; ++type)
    b.capacity[size_t(type)] = store.live.visit(type, [](const auto& live) { return live.capacity(); });
  b.objects = store.snapshot.objects;
  b.tables_held = true;
  store.memory_short = false;
  file.memory_refused = false;
}

// The before tables share every chunk the change did not write, so putting them back frees
// what the change took. Nothing is allocated: tables and lists are moved or swapped, never
// copied, so it works when memory has run out.
void zaz_class_::state_cancel_() {
  undo_before_& b = file.before;
  if (b.tables_held) {
    store.counts = b.counts;
    for (int32_t type = 0; type <= object_kinds_; ++type) {
      store.live.visit(type, [&](auto& live) {
        store.snapshot.visit(type, [&](auto& snap) {
          if constexpr (std::is_same_v<std::decay_t<decltype(live)>, std::decay_t<decltype(snap)>>) {
            live = std::move(snap);
            live.raise_capacity(b.capacity[size_t(type)]);
          }
        });
      });
    }
    store.snapshot.clear();
    b.objects = {};
    b.tables_held = false;
    // Entry 0 of the pages and blocks was never copied: the live one stays. The lists the
    // change made are let go.
    std::swap(pages.pages, b.pages);
    if (!pages.pages.empty() && !b.pages.empty()) std::swap(pages.pages[0], b.pages[0]);
    std::vector<page_rec_>().swap(b.pages);
    pages.active = b.active_page;
    library_state_& lib = link_library_(*this);
    std::swap(lib.blocks, b.blocks);
    if (!lib.blocks.empty() && !b.blocks.empty()) std::swap(lib.blocks[0], b.blocks[0]);
    std::vector<block_def_rec_>().swap(b.blocks);
  }
  store.memory_short = false;
}

void zaz_class_::state_refuse_() {
  state_cancel_();
  memory_refuse_();
}

// Told once the memory of what was refused is free again; should even that fail,
// memory_refused_ still tells the caller.
void zaz_class_::memory_refuse_() {
  file.memory_refused = true;
  try {
    message_("message.outofmemory");
  } catch (const std::bad_alloc&) {
  }
}

flag16_ zaz_class_::memory_refused_() const { return to_flag_(file.memory_refused); }

flag16_ zaz_class_::record_differs_(int32_t type, int32_t index) const {
  if (type == 0) {
    const auto& live = store.live.objects;
    const auto& snap = store.snapshot.objects;
    if (index < 1 || size_t(index) >= live.size() || size_t(index) >= snap.size()) return true_;
    const object_rec_& a = live[size_t(index)];
    const object_rec_& b = snap[size_t(index)];
    bool differ = a.type != b.type || a.deleted != b.deleted || a.page != b.page || a.group != b.group ||
                  a.index != b.index || a.draw_color != b.draw_color || a.fill_color != b.fill_color ||
                  a.line_style != b.line_style || a.line_width != b.line_width || a.layer != b.layer || a.x1 != b.x1 ||
                  a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2;
    return to_flag_(differ);
  }
  if (type < 1 || type > object_kinds_) return false_;
  return to_flag_(type_entries_differ_(type, store.live, index, store.snapshot, index));
}

void zaz_class_::object_header_put_(byte_writer_& w, int32_t record, flag16_ source) const {
  const auto& table = is_set_(source) ? store.snapshot.objects : store.live.objects;
  static const object_rec_ empty{};
  put_state_header_(w, record >= 1 && size_t(record) < table.size() ? table[size_t(record)] : empty);
}

bool zaz_class_::object_header_get_(byte_reader_& r) { return get_state_header_(r, file.scratch); }

// The state file is written as it is made, a buffer at a time: a step over the whole drawing
// never holds a second copy of it in memory.
int32_t zaz_class_::state_save_(const std::string& name) {
  // No before copy: the change was put back already (state_cancel_, state_refuse_), so there is
  // no step to make.
  if (!file.before.tables_held) return 0;
  // A change that could not get all its memory is incomplete: refused rather than kept in part.
  if (store.memory_short) {
    state_refuse_();
    return 0;
  }
  std::string path;
  try {
    const int32_t count0 = store.counts[0];
    const std::vector<int32_t> changed = changed_records(*this);
    const int32_t before_count = last_index_(store.snapshot.objects.size());
    const undo_before_& b = file.before;

    // State files are the engine's own temporaries: written in place, without a sync.
    path = engine_temp_file_();
    bool written = false;
    if (!path.empty()) {
      plain_file_writer_ out(path);
      byte_writer_ w;
      put_state_counts_(w, b.counts);
      put_state_counts_(w, store.counts);
      out.write(w.data());
      w.clear();
      put_selection(out, file.notes, b.objects, b.counts[0]);
      put_selection(out, file.notes, store.live.objects, count0);
      put_state_pages_(w, b.active_page, b.pages);
      put_state_pages_(w, pages.active, pages.pages);
      put_state_blocks_(w, b.blocks);
      put_state_blocks_(w, link_library_(*this).blocks);
      auto put_image = [&](uint8_t kind, int32_t record, const object_tables_& tables) {
        const object_rec_& o = tables.objects[size_t(record)];
        w.put<uint8_t>(kind);
        w.put<int32_t>(record);
        w.put<int32_t>(state_header_length_);
        w.put<int32_t>(state_record_length_(o.type));
        object_header_put_(w, record, kind == 0 ? true_ : false_);
        put_state_entry_(w, tables, o.type, o.index);
      };
      constexpr size_t piece_bytes = size_t(64) << 10;
      for (int32_t i : changed) {
        if (!out.ok()) break;  // the file is lost anyway: nothing more is made for it
        if (i <= before_count) {
          int32_t t = store.snapshot.objects[size_t(i)].type;
          if (t >= 1 && t <= object_kinds_) put_image(0, i, store.snapshot);
        }
        int32_t t = std::as_const(store.live).objects[size_t(i)].type;
        if (t >= 1 && t <= object_kinds_) put_image(1, i, store.live);
        if (w.size() >= piece_bytes) {
          out.write(w.data());
          w.clear();
        }
      }
      out.write(w.data());
      written = out.close();
    }
    // A step whose file could not be written stays in the list with no file: undo stops there
    // rather than step over it, which would lose its edit for good. A cut-short file could read
    // back as a smaller step, so it is removed. The user hears of it once per run of such steps.
    if (!written) {
      if (!path.empty()) remove_file_(path);
      path.clear();
      if (!file.unwritten_step_told) message_("message.undostepnotsaved");
      file.unwritten_step_told = true;
    } else {
      file.unwritten_step_told = false;
    }
    // Everything the list needs is made before the list changes, so running short here
    // leaves the list as it was.
    state_rec_ step{name, path, reserved_texts(b.pages), reserved_texts(pages.pages), {}};
    size_t p = std::min(size_t(std::max(file.state_index, 0)), file.states.size());
    // Grown by doubling: room for one more each step would copy the whole list every step.
    if (file.states.capacity() < p + 1) file.states.reserve(std::max(p + 1, 2 * file.states.capacity()));
    states_drop_(p);
    file.states.push_back(std::move(step));
    file.state_index = int32_t(file.states.size());
    store.snapshot.clear();
    file.before.tables_held = false;
    file.changed = true_;
    return int32_t(changed.size());
  } catch (const std::bad_alloc&) {
    if (!path.empty()) remove_file_(path);
    state_refuse_();
    return 0;
  }
}

void zaz_class_::state_undo_(int32_t type) {
  const int32_t top = int32_t(file.states.size());
  if (top == 0 || (type != 1 && type != 2)) return;
  int32_t index = file.state_index;
  if (type == 1) --index;
  index = std::clamp(index, 0, top);
  if (index == top) return;
  const int side_no = type == 1 ? 0 : 1;
  const bool whole = file.undo_whole_state;

  // Applies one side of the parsed file; false (nothing changed) when its counts cannot be
  // those of this drawing.
  auto apply = [&](state_rec_& entry, uint64_t file_size, parsed_state& parsed) -> bool {
    state_side& side = parsed.side[side_no];
    // A step adds at most as many records as its file has bytes; larger or negative counts come
    // from a damaged file and would only allocate without bound.
    for (int32_t t = 0; t <= object_kinds_; ++t) {
      const int64_t n = side.counts[size_t(t)];
      if (n < 0 || n > int64_t(std::max(store.counts[size_t(t)], 0)) + int64_t(file_size)) return false;
    }
    store.counts = side.counts;
    for (int32_t t = 0; t <= object_kinds_; ++t) {
      const int32_t n = std::max(store.counts[size_t(t)], 0);
      store.live.visit(t, [&](auto& table) {
        if (table.size() <= size_t(n)) table.resize(size_t(n) + 1);
      });
    }
    const int32_t count0 = std::max(store.counts[0], 0);
    if (whole)
      for (int32_t i = 1; i <= count0; ++i) set_selected(store.live.objects, i, false_);

    const std::vector<std::string>& reserved = side_no == 0 ? entry.reserved_before : entry.reserved_after;
    for (size_t p = 1; p < side.pages.size(); ++p) side.pages[p].reserved = p < reserved.size() ? reserved[p] : "";
    pages.pages = std::move(side.pages);
    pages.active = side.active_page;

    library_state_& lib = link_library_(*this);
    side.blocks[0] = lib.blocks.empty() ? block_def_rec_{} : lib.blocks[0];
    lib.blocks = std::move(side.blocks);
    dimstyle_step_apply_(entry.dimstyle_step, side_no == 0);

    for (const state_image& img : parsed.images) {
      if (img.kind != side_no) continue;
      object_rec_& o = store.live.objects[size_t(img.record)];
      o = img.header;
      o.selected = false_;
      const int32_t t = img.header.type;
      store.live.visit(t, [&](auto& live) {
        parsed.entries.visit(t, [&](auto& from) {
          using table_t = std::decay_t<decltype(live)>;
          if constexpr (std::is_same_v<table_t, std::decay_t<decltype(from)>>) {
            if (live.size() <= size_t(img.header.index)) live.resize(size_t(img.header.index) + 1);
            live[size_t(img.header.index)] = std::move(from[size_t(img.entry)]);
          }
        });
      });
    }

    if (whole) {
      for (int32_t i = 1; i <= count0 && size_t(i) < side.selection.size() / 2; ++i)
        set_selected(store.live.objects, i, flag_at(side.selection, size_t(i)));
    } else {
      apply_selection(store.live.objects, file.notes, side.selection, count0);
    }

    if (type == 2) ++index;
    file.state_index = std::clamp(index, 0, top);
    return true;
  };

  // The file is read and checked before anything changes, so a damaged or missing state
  // leaves the drawing as it is. Only the applied side's selection is read.
  state_rec_& entry = file.states[size_t(index)];
  if (entry.file.empty()) return;  // a step whose file could not be written, or was lost
  // A change begun and neither saved nor put back is not in the step list the undo walks: it
  // is put back first. While the drawing changes, the before copy of the step stands by: running
  // out of memory half-way puts the drawing back as it was.
  state_cancel_();
  try {
    const int skip = whole ? -1 : 1 - side_no;
    uint64_t file_size = 0;
    std::optional<std::string> data = read_state_bytes(entry.file, skip, file_size);
    parsed_state parsed;
    if (!data || !parse_state(*data, skip, parsed)) {
      // Removed by a cleaner of the temporary folder, or damaged: this step, like one that
      // could not be written, is where undo stops, and the user hears of it once.
      entry.file.clear();
      message_("message.undostepmissing");
    } else {
      state_begin_();
      apply(entry, file_size, parsed);
      store.snapshot.clear();
      file.before.tables_held = false;
    }
  } catch (const std::bad_alloc&) {
    state_refuse_();
  }
}

// A dropped step can never be applied again: its file goes now rather than at the engine's end,
// and leaves the temporary-file list, so the temporary folder holds the steps of the list only.
void zaz_class_::states_drop_(size_t from) {
  if (from >= file.states.size()) return;
  std::vector<std::string> gone;
  gone.reserve(file.states.size() - from);  // before anything moves: running short leaves the list whole
  for (size_t i = from; i < file.states.size(); ++i)
    if (!file.states[i].file.empty()) gone.push_back(std::move(file.states[i].file));
  file.states.resize(from);
  for (const std::string& path : gone) remove_file_(path);
  std::sort(gone.begin(), gone.end());
  std::erase_if(file.temp_files,
                [&](const std::string& path) { return std::binary_search(gone.begin(), gone.end(), path); });
}

std::string zaz_class_::state_name_(int32_t type) const {
  int32_t n = type == 1 ? file.state_index - 1 : type == 2 ? file.state_index : -1;
  return state_item_(n);
}

std::string zaz_class_::state_item_(int32_t value) const {
  if (value < 0 || size_t(value) >= file.states.size()) return {};
  return file.states[size_t(value)].name;
}

int32_t zaz_class_::state_active_() const { return file.state_index; }

int32_t zaz_class_::states_count_() const { return file.states.empty() ? 0 : int32_t(file.states.size()) - 1; }

flag16_ zaz_class_::state_can_(int32_t type) const {
  const int32_t top = int32_t(file.states.size());
  if (type == 1) return to_flag_(file.state_index >= 1 && file.state_index <= top);
  if (type == 2) return to_flag_(file.state_index >= 0 && file.state_index < top);
  return false_;
}
