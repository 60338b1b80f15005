// The drawing file: document texts, background, fonts, dimension styles, pages with views and
// layers, library folders, blocks with their members, then the objects to the end of the file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/file/codec.h"
#include "engine/file/dimstyle_io.h"
#include "engine/file/file_kind.h"
#include "engine/file/links.h"
#include "engine/file/object_io.h"
#include "engine/file/ordered_blocks.h"
#include "engine/zaz_class.h"
#include "platform/core/arriving_bytes.h"
#include "platform/core/file_io.h"
#include "platform/core/file_sync.h"
#include "platform/core/memory.h"
#include "platform/core/worker_pool.h"

namespace {

// Smallest encodings, used to refuse counts that cannot fit in what remains of a file.
constexpr size_t kMinGlyph = 16 + 2 + 1 + 4;
constexpr size_t kMinFont = 4 + 4 + 4 + 256 * kMinGlyph;
constexpr size_t kMinStyleRecord = 19 * 1 + 14 * 2 + 5 * 4 + 13 * 4 + 4 * 4;
constexpr size_t kMinStyleEntry = 4 + kMinStyleRecord;
constexpr size_t kMinFolder = 4 + 4;
constexpr size_t kMinBlockV1 = 4 + 16 + 2 + 4 + 4;
constexpr size_t kMinObject = 4;

// From this many records a save makes them on several threads.
constexpr int32_t kSaveSideBySideFrom = 32768;
// The largest drawing file read.
constexpr uint64_t kMaxDrawingBytes = uint64_t(1) << 32;
// A drawing read of this many records or more raises the freed heap the process keeps.
constexpr size_t kKeepHeapRecords = 16384;

bool count_fits(byte_reader_& r, int64_t count, size_t item_size) {
  if (count < 0 || !r.can_hold(uint64_t(count), item_size)) {
    r.fail();
    return false;
  }
  return true;
}

void put_font(byte_writer_& w, const font_rec_& f) {
  put_string_(w, f.name);
  w.put<float>(f.height);
  w.put<float>(f.cap_top);  // kept bit for bit as the font's second value
  for (const glyph_rec_& g : f.glyphs) {
    for (float v : {g.box_width, g.box_height, g.advance_x, g.advance_y}) w.put<float>(v);
    size_t contours = g.contours.size();
    w.put<int16_t>(int16_t(std::min<size_t>(contours, 32767)));
    w.put<uint8_t>(g.fill_flag);
    w.put<int32_t>(int32_t(contours));
    for (const glyph_contour_rec_& c : g.contours) {
      w.put<int32_t>(int32_t(c.points.size()));
      for (const glyph_point_rec_& p : c.points) {
        w.put<float>(p.x);
        w.put<float>(p.y);
      }
    }
  }
}

bool get_font(byte_reader_& r, font_rec_& f) {
  get_string_(r, f.name);
  r.read(f.height);
  r.read(f.cap_top);
  for (glyph_rec_& g : f.glyphs) {
    for (float* v : {&g.box_width, &g.box_height, &g.advance_x, &g.advance_y}) r.read(*v);
    int16_t short_count = 0;
    int32_t contours = 0;
    r.read(short_count);  // the long copy below is the one that counts
    r.read(g.fill_flag);
    r.read(contours);
    g.contours.clear();
    if (!r.ok()) return false;
    if (contours < 1) continue;
    if (!count_fits(r, contours, 4)) return false;
    g.contours.resize(size_t(contours));
    for (glyph_contour_rec_& c : g.contours) {
      int32_t n = 0;
      r.read(n);
      if (n < 1) continue;
      if (!count_fits(r, n, 8)) return false;
      c.points.resize(size_t(n));
      for (glyph_point_rec_& p : c.points) {
        r.read(p.x);
        r.read(p.y);
      }
    }
  }
  return r.ok();
}

void put_page(byte_writer_& w, const page_rec_& p, const view_rec_& v) {
  put_string_(w, p.title);
  w.put<int16_t>(v.grid_visible);
  w.put<float>(v.grid_size);
  for (flag16_ f : {v.snap_grid, v.snap_points, v.snap_ang45, v.snap_track}) w.put<int16_t>(f);
  for (float f : {v.posx, v.posy, v.zoom, p.posx, p.posy, p.width, p.height}) w.put<float>(f);
  for (int32_t i : {p.cx, p.cy, p.unit, p.scale}) w.put<int32_t>(i);
  put_string_(w, p.reserved);
  w.put<int16_t>(p.show_border);
  w.put<int16_t>(p.show_coords);
  w.put<int16_t>(p.active_layer);
  int32_t layers = last_index_(p.layers.size());
  w.put<int32_t>(layers);
  for (int32_t i = 1; i <= layers; ++i) {
    const layer_rec_& l = p.layers[size_t(i)];
    put_string_(w, l.title);
    w.put<int16_t>(l.visible);
    w.put<int16_t>(l.editable);
    for (int32_t x : {l.draw_color, l.fill_color, l.line_style, l.line_width}) w.put<int32_t>(x);
    for (const std::string& s : l.reserved) put_string_(w, s);
  }
}

bool get_page(byte_reader_& r, int version, page_rec_& p, view_rec_& v) {
  get_string_(r, p.title);
  r.read(v.grid_visible);
  r.read(v.grid_size);
  for (flag16_* f : {&v.snap_grid, &v.snap_points, &v.snap_ang45, &v.snap_track}) r.read(*f);
  for (float* f : {&v.posx, &v.posy, &v.zoom, &p.posx, &p.posy, &p.width, &p.height}) r.read(*f);
  for (int32_t* i : {&p.cx, &p.cy, &p.unit, &p.scale}) r.read(*i);
  p.reserved.clear();
  if (version >= 2) get_string_(r, p.reserved);
  r.read(p.show_border);
  r.read(p.show_coords);
  r.read(p.active_layer);
  int32_t layers = 0;
  r.read(layers);
  if (!r.ok()) return false;
  if (layers > pages_max_) return false;  // a layer number is one byte
  p.layers.clear();
  if (layers < 0) return true;
  p.layers.resize(size_t(layers) + 1);
  for (int32_t i = 1; i <= layers; ++i) {
    layer_rec_& l = p.layers[size_t(i)];
    get_string_(r, l.title);
    r.read(l.visible);
    r.read(l.editable);
    for (int32_t* x : {&l.draw_color, &l.fill_color, &l.line_style, &l.line_width}) r.read(*x);
    for (std::string& s : l.reserved) get_string_(r, s);
  }
  if (layers == 0) p.layers.clear();
  return r.ok();
}

}  // namespace

void zaz_class_::write_object_record_(byte_writer_& w, int32_t record) const {
  if (record < 1 || record > store.counts[0] || size_t(record) >= store.live.objects.size() ||
      store.live.objects[size_t(record)].type < 1) {
    w.put<int32_t>(0);
    return;
  }
  const object_rec_& o = store.live.objects[size_t(record)];
  w.put<int32_t>(o.type);
  // Gathered first and handed on in one piece: one call for room instead of one per field.
  char fields[object_fields_bytes_()];
  for_each_object_field_([&](auto member, size_t at, object_field_role_) {
    std::memcpy(fields + at, &(o.*member.value), sizeof(o.*member.value));
  });
  w.bytes({fields, sizeof fields});
  put_object_payload_(w, store.live, o.type, o.index);
}

void zaz_class_::put_block_entry_(byte_writer_& w, const block_def_rec_& d) const {
  w.put<int32_t>(d.value);
  for (float v : {d.x1, d.y1, d.x2, d.y2}) w.put<float>(v);
  w.put<int16_t>(d.hidden);
  w.put<int32_t>(d.folder);
  put_string_(w, d.name);
  int32_t m = d.member_count();
  w.put<int32_t>(m);
  for (int32_t k = 1; k <= m; ++k) write_object_record_(w, d.members[size_t(k)]);
}

bool zaz_class_::get_block_entry_(byte_reader_& r, bool with_folder, block_def_rec_& d, int32_t& next) {
  r.read(d.value);
  for (float* v : {&d.x1, &d.y1, &d.x2, &d.y2}) r.read(*v);
  r.read(d.hidden);
  d.folder = 0;
  if (with_folder) r.read(d.folder);
  get_string_(r, d.name);
  int32_t m = 0;
  r.read(m);
  if (!r.ok()) return false;
  m = std::max(m, 0);
  if (!count_fits(r, m, kMinObject)) return false;
  d.members.assign(size_t(m) + 1, 0);
  for (int32_t k = 1; k <= m; ++k) {
    // A member of an unknown kind takes no number; its entry in the list stays 0.
    flag16_ ok = false_;
    if (!read_object_record_(r, next, ok)) return false;
    if (!ok) continue;
    // A member belongs to its block, never to a page: with a page number from a damaged file it
    // would also show on that page, and the next save would write it twice.
    store.live.objects[size_t(next)].page = 0;
    d.members[size_t(k)] = next++;
  }
  return true;
}

std::string zaz_class_::drawing_file_bytes_() {
  std::string out;
  drawing_file_stream_([&](std::string_view piece) {
    out.append(piece);
    return true;
  });
  return out;
}

bool zaz_class_::drawing_file_stream_(const std::function<bool(std::string_view)>& sink,
                                      const std::function<bool(std::string&&)>& take,
                                      const std::function<bool()>& settle) {
  // Records are gathered in a writer of about a megabyte and handed on when it fills, so a
  // large drawing is never held whole in memory.
  constexpr size_t piece_bytes = size_t(1) << 20;
  byte_writer_ w;
  bool ok = true;
  auto pass_on = [&] {
    if (ok) ok = sink(w.data());
    w.clear();
  };
  progress_refresh_(0);
  w.bytes(drawing_magic_v2_);
  for (const std::string* s : {&docinfo.title, &docinfo.description, &docinfo.author, &docinfo.password_stored})
    put_string_(w, *s);
  w.put<int32_t>(link_backcolor_(*this));

  int32_t fonts = link_font_count_(*this);
  w.put<int32_t>(fonts);
  w.put<int32_t>(link_font_active_(*this));
  for (int32_t i = 1; i <= fonts; ++i) put_font(w, *link_font_(*this, i));

  int32_t style_count = dimstyles_count_();
  w.put<int32_t>(styles.active);
  w.put<int32_t>(style_count);
  for (int32_t i = 0; i <= style_count; ++i) {
    const dimstyle_rec_& s = styles.styles[size_t(i)];
    put_string_(w, s.name);
    write_dimstyle_record_(w, s);
  }

  int32_t page_count = last_index_(pages.pages.size());
  w.put<int32_t>(page_count);
  w.put<int32_t>(pages.active);
  for (int32_t i = 1; i <= page_count; ++i)
    put_page(w, pages.pages[size_t(i)], views.views[size_t(std::min(i, views_count_ - 1))]);

  const library_state_& lib = link_library_(*this);
  w.put<int32_t>(lib.dir_count());
  for (int32_t i = 1; i <= lib.dir_count(); ++i) {
    put_string_(w, lib.dirs[size_t(i)].title);
    w.put<int32_t>(lib.dirs[size_t(i)].parent);
  }

  const int32_t total = store.counts[0];
  auto report = [&](int64_t done) {
    if (total > 0) progress_refresh_(cint32_(double(done) / double(total) * 100.0));
  };
  int64_t members_written = 0;
  w.put<int32_t>(lib.block_count());
  for (int32_t b = 1; b <= lib.block_count(); ++b) {
    const block_def_rec_& d = lib.blocks[size_t(b)];
    put_block_entry_(w, d);
    if (w.size() >= piece_bytes) pass_on();
    members_written += d.member_count();
    if (b % 100 == 0) report(members_written);
  }

  // The object records of a large drawing are made in blocks side by side (each into a writer
  // of its own) and handed on whole in their order while the next are made: the bytes are the
  // same as one thread's, and a large drawing's are made while the first are being written.
  // Short of memory or threads, the records not yet handed on are made on this thread, passed
  // on a megabyte at a time, as a small drawing's are.
  constexpr int64_t report_every = 4096;
  // The thread writing behind the save needs a core of its own.
  const int32_t threads = total < kSaveSideBySideFrom ? 1
                          : file.save_threads > 0     ? file.save_threads
                                                      : std::max(1, pool_threads_() - 1);
  auto make_block = [&](int64_t lo, int64_t hi, byte_writer_& bw) {
    for (int64_t i = lo; i <= hi; ++i) {
      // Read through the const table: a chunk the undo's before copy shares is not copied.
      const object_rec_& o = std::as_const(store.live).objects[size_t(i)];
      // Layer 0 is a valid place for an object on a page; only block members (page 0) stay out.
      if (!o.deleted && o.page >= 1) write_object_record_(bw, int32_t(i));
    }
  };
  int64_t first = 1;
  if (threads > 1) {
    if (w.size() > 0) pass_on();  // what came before the records, written while they are made
    if (!ok) return false;
    const ordered_blocks_result_ made = make_blocks_in_order_(
        total, threads, make_block, [&](byte_writer_& bw) { return take ? take(bw.take()) : sink(bw.data()); },
        [&](int64_t done) { report(members_written + done); });
    if (made.thrown) std::rethrow_exception(made.thrown);
    if (made.refused) return false;
    first = made.handed + 1;
  }
  // The writer may still hold the blocks made side by side (or the pieces before): a record
  // short of memory waits for them to be written, never goes half made into the file.
  auto make_record = [&](int64_t i) {
    const size_t before = w.size();
    try {
      make_block(i, i, w);
      return;
    } catch (const std::bad_alloc&) {
      w.drop_from(before);
      if (!settle) throw;
    }
    pass_on();
    if (ok) ok = settle();
    if (ok) make_block(i, i, w);
  };
  for (int64_t i = first; i <= total; ++i) {
    make_record(i);
    if (w.size() >= piece_bytes) pass_on();
    if (!ok) return false;
    if (i % report_every == 0) report(members_written + i);
  }
  report(members_written + total);
  pass_on();
  return ok;
}

bool zaz_class_::read_drawing_bytes_(std::string_view data, const std::function<void(int32_t)>& progress,
                                     arriving_bytes_* arriving, bool* head_short) {
  // Bytes still arriving: the head is read from those in, and read again once all are in
  // where it runs on past them.
  const size_t in = arriving ? arriving->ready() : data.size();
  byte_reader_ r(data.substr(0, in));
  auto report = [&] {
    if (progress && !data.empty()) progress(cint32_(double(r.pos()) / double(data.size()) * 100.0));
  };
  if (head_short) *head_short = false;
  int32_t next = 1;
  if (!read_drawing_head_(r, next, report)) {
    if (head_short) *head_short = in < data.size();
    return false;
  }
  const size_t records = r.pos();
  r = byte_reader_(data);
  r.skip(records);
  if (!read_object_records_(data, r, next, report, arriving)) return false;
  file.version = 2;
  return true;
}

bool zaz_class_::read_drawing_head_(byte_reader_& r, int32_t& next, const std::function<void()>& report) {
  std::string magic;
  if (!r.bytes(5, magic)) return false;
  file.last_magic = magic;
  int version = magic == drawing_magic_v1_ ? 1 : magic == drawing_magic_v2_ ? 2 : 0;
  if (version == 0) return false;
  file.version = version;

  for (std::string* s : {&docinfo.title, &docinfo.description, &docinfo.author, &docinfo.password_stored})
    get_string_(r, *s);
  int32_t back = 0;
  r.read(back);
  link_backcolor_set_(*this, back);

  int32_t fonts = 0, font_active = 0;
  r.read(fonts);
  r.read(font_active);
  if (!r.ok()) return false;
  if (fonts >= 1) {
    if (!count_fits(r, fonts, kMinFont)) return false;
    for (int32_t i = 1; i <= fonts; ++i) {
      auto f = std::make_unique<font_rec_>();
      if (!get_font(r, *f)) return false;
      link_font_append_(*this, std::move(*f));
    }
    link_font_active_set_(*this, std::clamp(font_active, 1, fonts));
  } else {
    link_font_active_set_(*this, 0);
  }

  int32_t style_active = 0, style_count = 0;
  r.read(style_active);
  r.read(style_count);
  if (!r.ok()) return false;
  style_count = std::max(style_count, 0);
  if (!count_fits(r, int64_t(style_count) + 1, kMinStyleEntry)) return false;
  styles.styles.assign(size_t(style_count) + 1, dimstyle_rec_{});
  for (dimstyle_rec_& s : styles.styles) {
    get_string_(r, s.name);
    if (!read_dimstyle_record_(r, s)) return false;
  }
  styles.active = std::clamp(style_active, 0, style_count);

  int32_t page_count = 0, page_active = 0;
  r.read(page_count);
  r.read(page_active);
  if (!r.ok() || page_count > pages_max_) return false;
  page_count = std::max(page_count, 0);  // below zero holds no page, as zero does
  pages.pages.clear();
  if (page_count > 0) {
    pages.pages.resize(size_t(page_count) + 1);
    for (int32_t i = 1; i <= page_count; ++i) {
      page_rec_& p = pages.pages[size_t(i)];
      if (!get_page(r, version, p, views.views[size_t(i)])) return false;
      int32_t layers = last_index_(p.layers.size());
      p.active_layer = layers == 0 ? int16_t(0) : int16_t(std::clamp<int32_t>(p.active_layer, 1, layers));
    }
  }
  pages.active = page_count == 0 ? 0 : std::clamp(page_active, 1, page_count);

  library_state_& lib = link_library_(*this);
  lib = library_state_{};
  if (version >= 2) {
    int32_t dirs = 0;
    r.read(dirs);
    if (!r.ok()) return false;
    dirs = std::max(dirs, 0);
    if (!count_fits(r, dirs, kMinFolder)) return false;
    lib.dirs.resize(size_t(dirs) + 1);
    for (int32_t i = 1; i <= dirs; ++i) {
      get_string_(r, lib.dirs[size_t(i)].title);
      r.read(lib.dirs[size_t(i)].parent);
    }
  }

  int64_t steps = 0;
  int32_t blocks = 0;
  r.read(blocks);
  if (!r.ok()) return false;
  blocks = std::max(blocks, 0);
  if (!count_fits(r, blocks, kMinBlockV1)) return false;
  lib.blocks.resize(size_t(blocks) + 1);
  for (int32_t b = 1; b <= blocks; ++b) {
    block_def_rec_& d = lib.blocks[size_t(b)];
    if (!get_block_entry_(r, version >= 2, d, next)) return false;
    for (int32_t k = 1; k <= d.member_count(); ++k)
      if (d.members[size_t(k)] > 0) store.live.objects[size_t(d.members[size_t(k)])].selected = false_;
    if (++steps % 10 == 0) report();
  }
  return true;
}

flag16_ zaz_class_::write_drawing_file_(const std::string& path) {
  file.version = 2;
  // Short of memory even once the writer has given back what it held, the save fails and says
  // so; the file on disk stays as it was.
  bool ok = false;
  try {
    atomic_file_writer_ out(path);
    if (store.counts[0] >= kSaveSideBySideFrom) out.start_behind();
    ok = out.ok() &&
         drawing_file_stream_([&](std::string_view piece) { return out.write(piece); },
                              [&](std::string&& piece) { return out.hand(std::move(piece)); },
                              [&] { return out.settle(); }) &&
         out.commit();
    if (!ok) file.save_error = out.error_text();
  } catch (const std::bad_alloc&) {
    memory_refuse_();
  }
  if (ok) {
    states_drop_(0);
    file.state_index = 0;
    file.unwritten_step_told = false;
  }
  return to_flag_(ok);
}

std::unique_ptr<zaz_class_> zaz_class_::fresh_reader_() const {
  auto fresh = std::make_unique<zaz_class_>();
  fresh->file.open_threads = file.open_threads;
  fresh->file.checked_first_bytes = file.checked_first_bytes;
  fresh->file.piece_bytes = file.piece_bytes;
  return fresh;
}

bool zaz_class_::read_arriving_drawing_(arriving_bytes_& a, const std::function<void(int32_t)>& progress,
                                        std::unique_ptr<zaz_class_>& fresh) const {
  // The head comes from the first piece, which holds all of it but in a drawing with large
  // fonts or blocks: that one is read again from the whole file.
  a.wait_beyond(0);
  fresh = fresh_reader_();
  bool head_short = false;
  bool read = fresh->read_drawing_bytes_(a.view(), progress, &a, &head_short);
  if (!read && head_short && a.read_all()) {
    fresh = fresh_reader_();
    read = fresh->read_drawing_bytes_(a.view(), progress);
  }
  return read && !a.cut_short();
}

namespace {

// Reads of a file that another program keeps changing before the open gives up.
constexpr int kOpenReads = 3;

// Whether the file at path held `bytes` all through their read, `before` being its stamp taken
// before: the stamp is the same after, and where its times cannot tell a change in their step,
// the file read again gives the same bytes.
bool held_throughout(const std::string& path, const file_stamp_rec_& before, std::string_view bytes) {
  if (!before.present || before.size != bytes.size() || file_stamp_of_(path) != before) return false;
  if (stamp_times_tell_(before)) return true;
  regular_file_reader_ again(path);
  if (!again.is_open() || again.size() != bytes.size()) return false;
  constexpr size_t chunk = size_t(1) << 20;
  const auto buffer = std::make_unique_for_overwrite<char[]>(std::min(chunk, bytes.size() + 1));
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    const size_t n = std::min(chunk, bytes.size() - at);
    if (again.read_into(buffer.get(), n) != n || std::memcmp(buffer.get(), bytes.data() + at, n) != 0) return false;
  }
  return file_stamp_of_(path) == before;
}

}  // namespace

flag16_ zaz_class_::read_drawing_file_(const std::string& path) {
  // Read into a drawing of its own and take it over only when the whole file was read, so that
  // a damaged or foreign file leaves the drawing in the engine as it was.
  // So does a file the machine has not the memory to read: it is refused with a word.
  // A file that another program rewrites while it is read would give records of both versions:
  // it is read again, and refused with a word when it does not hold still.
  flag16_ result = false_;
  bool short_of_memory = false;
  file.open_told = false;
  auto progress = [this](int32_t v) { progress_refresh_(v); };
  try {
    std::unique_ptr<zaz_class_> fresh;
    bool readable = false, read = false, steady = false;
    file_stamp_rec_ stamp;
    for (int reads = 0; reads < kOpenReads && !steady; ++reads) {
      fresh.reset();
      readable = read = false;
      steady = true;
      stamp = file_stamp_of_(path);
      regular_file_reader_ in(path);
      if (!in.is_open() || in.size() > kMaxDrawingBytes) break;
      // The file's bytes go into storage that is not cleared first: clearing a large one cost
      // a fifth of an open. A large file the system holds in memory is read in pieces by the
      // threads that check and lay down its records, while they do; any other is read whole
      // first, in the order a disk reads fastest.
      const size_t size = size_t(in.size());
      const bool pieced = file.open_threads != 1 && size >= std::max(file.checked_first_bytes, 2 * file.piece_bytes);
      arriving_bytes_ a(size, pieced ? file.piece_bytes : size, [&](char* dst, size_t at, size_t end) {
        if (file.before_piece) file.before_piece(at);
        return in.read_at(dst, at, end);
      });
      if (!pieced || !in.tail_in_memory(a.data())) a.read_all();
      read = read_arriving_drawing_(a, progress, fresh);
      const bool whole = a.read_all();
      readable = read || whole;  // a file cut short is refused as unreadable
      // Cut short, the bytes read are not the file's: the stamp alone tells whether it changed.
      steady = whole ? held_throughout(path, stamp, a.view()) : file_stamp_of_(path) == stamp;
      if (steady && read && !stamp_times_tell_(stamp)) {
        stamp.content_hash = bytes_hash_(a.view());
        stamp.hashed = true;
      }
    }
    if (!steady) {
      read = readable = false;
      file.open_told = true;
      message_("message.filechanging", path);
    }
    if (read) {
      // The drawing replaced is let go behind: the next large read reuses its pages.
      if (fresh->store.live.objects.size() >= kKeepHeapRecords) keep_freed_heap_();
      file_new_(false_, "");
      take_drawing_(*fresh);
      file.file_name = path;
      file.changed = false_;
      file.read_stamp = stamp;
      result = true_;
    } else if (!readable) {
    } else if (fresh->store.memory_short) {
      short_of_memory = true;
    } else if (!fresh->file.last_magic.empty()) {
      file.last_magic = fresh->file.last_magic;
    }
  } catch (const std::bad_alloc&) {
    short_of_memory = true;
  }
  // Told once what was read is given back.
  if (short_of_memory) memory_refuse_();
  progress_refresh_(-1);
  return result;
}

flag16_ zaz_class_::open_refusal_told_() const { return to_flag_(file.open_told); }

void zaz_class_::take_drawing_(zaz_class_& from) {
  store.live = std::move(from.store.live);
  store.counts = from.store.counts;
  pages.pages = std::move(from.pages.pages);
  pages.active = from.pages.active;
  for (int32_t i = 1; i < views_count_; ++i) views.views[size_t(i)] = from.views.views[size_t(i)];
  styles = std::move(from.styles);
  docinfo = std::move(from.docinfo);
  link_take_document_(*this, from);
  file.last_magic = from.file.last_magic;
  file.version = from.file.version;
}
