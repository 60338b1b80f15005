#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>

#include "drawing_fixture.h"
#include "engine/file/codec.h"
#include "engine/file/dimstyle_io.h"
#include "engine/file/file_kind.h"
#include "platform/core/arriving_bytes.h"
#include "platform/core/file_io.h"

namespace {

namespace fs = std::filesystem;

class DrawingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("arvex-file-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string read(const std::string& p) { return read_file_bytes_(p).value_or(""); }

  fs::path dir;
  std::mt19937 rng{42};
};

// The drawing as its file, with its tables' upper bounds.
std::string saved_with_bounds(zaz_class_& e) {
  std::string b;
  for (int32_t type = 0; type <= object_kinds_; ++type) b += std::to_string(e.table_ubound_(type, false_)) + ",";
  return b + e.drawing_file_bytes_();
}

// The drawing read from `bytes` in full, or "not read".
std::string read_whole(std::string_view bytes) {
  zaz_class_ e;
  e.file.checked_first_bytes = SIZE_MAX;
  if (!e.read_drawing_bytes_(bytes, nullptr)) return "not read";
  return fixture::dump_restorable(e) + saved_with_bounds(e);
}

// The drawing an open reads on `threads` threads while the bytes arrive in pieces of `piece`
// bytes, the first of `first`, or "not read"; their source ends after `source_end` of them,
// whatever their size says, as a file cut short while it is read does. As its file alone where
// not `in_full`.
std::string read_arriving(std::string_view bytes, size_t piece, size_t first, int32_t threads,
                          size_t source_end = SIZE_MAX, bool in_full = true) {
  zaz_class_ e;
  e.file.checked_first_bytes = 0;
  e.file.open_threads = threads;
  arriving_bytes_ a(
      bytes.size(), piece,
      [&](char* dst, size_t at, size_t end) {
        const size_t stop = std::clamp(source_end, at, end);
        std::memcpy(dst + at, bytes.data() + at, stop - at);
        return stop;
      },
      first);
  std::unique_ptr<zaz_class_> fresh;
  if (!e.read_arriving_drawing_(a, nullptr, fresh)) return "not read";
  return in_full ? fixture::dump_restorable(*fresh) + saved_with_bounds(*fresh) : fresh->drawing_file_bytes_();
}

// Where the object records of a's file start: after its head, which holds the block members.
size_t records_at(zaz_class_& a) {
  size_t records = 0;
  for (int32_t i = 1; i <= a.records_(); ++i) {
    const object_rec_& o = a.store.live.objects[size_t(i)];
    if (o.deleted || o.page < 1) continue;
    byte_writer_ w;
    a.write_object_record_(w, i);
    records += w.size();
  }
  return a.drawing_file_bytes_().size() - records;
}

TEST_F(DrawingFile, SavedDrawingReadsBackToTheSameFile) {
  zaz_class_ a, b;
  fixture::build_rich_drawing(a, rng);
  ASSERT_TRUE(is_set_(a.file_save_(path("a.zaz"), 1, false_)));
  ASSERT_TRUE(is_set_(b.file_open_(path("a.zaz"))));
  EXPECT_EQ(b.file_name_(), path("a.zaz"));
  EXPECT_EQ(b.file_change_(), false_);
  ASSERT_TRUE(is_set_(b.file_save_(path("b.zaz"), 1, false_)));
  EXPECT_EQ(read(path("a.zaz")), read(path("b.zaz")));

  // Spot checks of what the bytes carry: document, pages with views, styles, fonts, library.
  EXPECT_EQ(b.docinfo.title, "Tytuł");
  EXPECT_EQ(b.docinfo.password_stored, "616263");
  EXPECT_EQ(link_backcolor_(b), 0x00336699);
  EXPECT_EQ(b.pages_count_(), 2);
  EXPECT_EQ(b.pages.pages[2].reserved, "r2");
  EXPECT_EQ(b.pages.pages[1].layers[2].reserved[2], "z");
  EXPECT_FLOAT_EQ(b.views.views[2].zoom, 5.0f);
  EXPECT_EQ(b.dimstyles_count_(), 3);
  EXPECT_EQ(b.styles.active, 2);
  EXPECT_EQ(b.styles.styles[3].name, "C");
  ASSERT_EQ(link_font_count_(b), 1);
  EXPECT_EQ(link_font_(b, 1)->glyphs[65].contours.size(), 2u);
  EXPECT_FLOAT_EQ(link_font_(b, 1)->glyphs[65].contours[0].points[1].y, 9.0f);
  EXPECT_EQ(link_library_(b).dirs[2].parent, 1);
  EXPECT_EQ(link_library_(b).blocks[1].folder, 2);
}

TEST_F(DrawingFile, DeletedRecordsAreLeftOutAndTheRestRenumbered) {
  zaz_class_ a, b;
  a.file_new_(true_, "");
  std::vector<int32_t> lines;
  for (int i = 0; i < 6; ++i) lines.push_back(a.add_line_(float(i), 0, float(i), 10));
  // Records 1 to 6 are lines; make 7 and 8 members of a block and delete 2 and 5.
  int32_t m1 = fixture::add_kind(a, ot_line_, rng, 0, true);
  int32_t m2 = fixture::add_kind(a, ot_point_, rng, 0, true);
  fixture::add_block(a, "blk", {m1, m2});
  a.store.live.objects[2].deleted = true_;
  a.store.live.objects[5].deleted = true_;
  ASSERT_TRUE(is_set_(a.file_save_(path("d.zaz"), 1, false_)));
  ASSERT_TRUE(is_set_(b.file_open_(path("d.zaz"))));

  // Members come first (1, 2), then the four live lines without gaps.
  EXPECT_EQ(b.records_(), 6);
  EXPECT_EQ(link_library_(b).blocks[1].members, (std::vector<int32_t>{0, 1, 2}));
  std::vector<float> xs;
  for (int32_t i = 3; i <= 6; ++i) {
    const object_rec_& o = b.store.live.objects[size_t(i)];
    EXPECT_EQ(o.type, ot_line_);
    EXPECT_EQ(o.deleted, false_);
    xs.push_back(b.store.live.lines[size_t(o.index)].x1);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 2, 3, 5}));
  EXPECT_EQ(b.subrecords_(ot_line_), 5);
  EXPECT_EQ(b.store.live.objects[2].page, 0);
}

// A large drawing's object records are made in blocks on several threads: the file is the
// one a single thread writes, with deleted records left out wherever the blocks fall.
TEST_F(DrawingFile, RecordsMadeOnSeveralThreadsGiveTheBytesOfOne) {
  zaz_class_ a;
  fixture::build_rich_drawing(a, rng);
  for (int32_t i = 0; i < 70000; ++i) {
    const int32_t r = fixture::add_kind(a, 1 + i % 8, rng, 1);
    if (i % 13 == 0) a.store.live.objects[size_t(r)].deleted = true_;
  }
  a.file.save_threads = 1;
  const std::string one = a.drawing_file_bytes_();
  for (const int32_t threads : {2, 3, 8}) {
    a.file.save_threads = threads;
    EXPECT_TRUE(a.drawing_file_bytes_() == one) << threads << " threads";
  }
  ASSERT_TRUE(is_set_(a.file_save_(path("big.zaz"), 1, false_)));
  EXPECT_TRUE(read(path("big.zaz")) == one);
  // Every block member and every live record of a page is in the file once.
  int32_t live = 0;
  for (int32_t i = 1; i <= a.records_(); ++i) {
    const object_rec_& o = a.store.live.objects[size_t(i)];
    live += !o.deleted && o.page >= 1 ? 1 : 0;
  }
  for (const block_def_rec_& d : link_library_(a).blocks) live += d.member_count();
  zaz_class_ b;
  ASSERT_TRUE(is_set_(b.file_open_(path("big.zaz"))));
  EXPECT_EQ(b.records_(), live);
}

// The part every record has, on page 1, layer 1.
void put_record_head(byte_writer_& w, int32_t type) {
  w.put<int32_t>(type);
  for (int i = 0; i < 4; ++i) w.put<float>(1);
  w.put<int16_t>(1);
  w.put<uint8_t>(1);
  for (int32_t v : {-1, -2}) w.put<int32_t>(v);
  for (int16_t v : {0, 0, 0}) w.put<int16_t>(v);
  w.put<int32_t>(0);
}

// A large drawing with a record of an unknown type among its records: they are checked on one
// thread in the file's order and laid down in runs on one or several. The drawing is the one read
// record by record in the file's order, to the tables' upper bounds, with the records the writer
// never makes (an unknown type, a kind without a table, lists of points that hold none, a text of
// a negative length) among the last run's.
TEST_F(DrawingFile, RecordsLaidDownOnSeveralThreadsGiveTheDrawingOfOne) {
  zaz_class_ a;
  fixture::build_rich_drawing(a, rng);
  for (int32_t i = 0; i < 40000; ++i) {
    const int32_t r = fixture::add_kind(a, 1 + i % object_kinds_, rng, 1);
    if (i % 11 == 0) a.store.live.objects[size_t(r)].deleted = true_;
  }
  byte_writer_ odd;
  auto head = [&](int32_t type) { put_record_head(odd, type); };
  odd.put<int32_t>(0);  // unknown: only the type is read
  head(20);             // a kind without a table: its header only
  a.write_object_record_(odd, a.records_());
  // Lists of points whose counts hold none: no points follow them.
  head(ot_curve_);
  odd.put<int32_t>(INT32_MIN);
  head(ot_polyline_);
  odd.put<int32_t>(-3);
  head(ot_text_);  // and a text whose length holds no bytes
  for (int i = 0; i < 7; ++i) odd.put<float>(2);
  odd.put<int32_t>(1);
  odd.put<int32_t>(-5);
  const int32_t line = fixture::add_kind(a, ot_line_, rng, 1);
  a.write_object_record_(odd, line);
  head(ot_polygon_);  // last: a record the check steps over by its count
  odd.put<int32_t>(3);
  for (float v : {0.f, 0.f, 4.f, 0.f, 4.f, 3.f}) odd.put<float>(v);
  const std::string bytes = a.drawing_file_bytes_() + odd.take();
  ASSERT_GT(bytes.size(), size_t(2) << 20);  // large enough to be laid down side by side

  auto bounds = [](zaz_class_& e) {
    std::string b;
    for (int32_t type = 0; type <= object_kinds_; ++type) b += std::to_string(e.table_ubound_(type, false_)) + ",";
    // Every list of points whole, its unused first slot too, which no record's bytes show.
    auto lists = [&](const auto& table, int32_t type) {
      for (int32_t i = 1; i <= e.store.counts[size_t(type)]; ++i)
        for (const float_list_* l : {&table[size_t(i)].x, &table[size_t(i)].y})
          for (float v : *l) b += std::to_string(v) + " ";
    };
    lists(e.store.live.curves, ot_curve_);
    lists(e.store.live.polylines, ot_polyline_);
    lists(e.store.live.polygons, ot_polygon_);
    return b;
  };
  // Threads 0: the records read one by one in the file's order, the reference.
  auto opened = [&](int32_t threads, zaz_class_& e) {
    e.file.open_threads = threads;
    if (threads == 0) e.file.checked_first_bytes = SIZE_MAX;
    if (!e.read_drawing_bytes_(bytes, nullptr)) return std::string("not read");
    return fixture::dump_restorable(e) + bounds(e) + e.drawing_file_bytes_();
  };
  zaz_class_ single;
  const std::string one = opened(0, single);
  ASSERT_NE(one, "not read");
  const int32_t last = single.records_();
  EXPECT_EQ(single.store.live.objects[size_t(last - 7)].deleted, true_);
  EXPECT_EQ(single.store.live.objects[size_t(last - 6)].type, 20);
  EXPECT_EQ(single.store.counts[20], 1);
  EXPECT_EQ(single.store.live.objects[size_t(last - 4)].type, ot_curve_);
  EXPECT_EQ(single.store.live.curves[size_t(single.store.counts[ot_curve_])].count, 0);
  EXPECT_EQ(single.store.live.objects[size_t(last - 2)].type, ot_text_);
  EXPECT_EQ(single.store.live.texts[size_t(single.store.counts[ot_text_])].text, "");
  EXPECT_EQ(single.store.live.objects[size_t(last - 1)].type, ot_line_);
  const object_rec_& polygon = single.store.live.objects[size_t(last)];
  ASSERT_EQ(polygon.type, ot_polygon_);
  EXPECT_EQ(single.store.live.polygons[size_t(polygon.index)].y[3], 3.f);
  // Saved again, it gives the bytes it was read from, up to the records no writer makes.
  EXPECT_TRUE(single.drawing_file_bytes_().starts_with(a.drawing_file_bytes_()));
  for (const int32_t threads : {1, 2, 3, 8}) {
    zaz_class_ e;
    EXPECT_TRUE(opened(threads, e) == one) << threads << " threads";
  }
  // Cut inside that last record, the file is refused, as one thread refuses it.
  for (const size_t cut : {size_t(1), size_t(9), size_t(24), size_t(28), size_t(60)}) {
    zaz_class_ e;
    e.file.open_threads = 8;
    EXPECT_FALSE(e.read_drawing_bytes_(std::string_view(bytes).substr(0, bytes.size() - cut), nullptr)) << cut;
  }
  // Damaged a third of the way into its records (zeros past the unknown records' limit), with
  // the runs before the damage laid down already: refused, and its tables let go whole.
  byte_writer_ tail;
  for (int32_t r = 1; r <= a.records_(); ++r) a.write_object_record_(tail, r);
  const std::string rest = tail.take();
  const std::string damaged = a.drawing_file_bytes_() + std::string(4 * 1002, '\0') + rest + rest;
  for (const int32_t threads : {1, 3, 8}) {
    zaz_class_ e;
    e.file.open_threads = threads;
    EXPECT_FALSE(e.read_drawing_bytes_(damaged, nullptr)) << threads << " threads";
  }
  // Four times the records, in a file large enough to be read from the disk in pieces side by
  // side: the same drawing as one thread opens reading its records in order.
  const std::string large = bytes + rest + rest + rest;
  ASSERT_GT(large.size(), size_t(8) << 20);
  ASSERT_TRUE(save_file_atomic_(path("large.zaz"), large));
  auto file_opened = [&](int32_t threads, size_t piece = size_t(256) << 10, bool on_disk = false) {
    zaz_class_ e;
    e.file.open_threads = std::max(threads, 1);
    e.file.piece_bytes = piece;
    if (threads == 0) e.file.checked_first_bytes = SIZE_MAX;
    if (on_disk) {  // its pages dropped from memory: read whole, in order, before its records
      const int fd = ::open(path("large.zaz").c_str(), O_RDONLY | O_CLOEXEC);
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
    if (!is_set_(e.file_open_(path("large.zaz")))) return std::string("not opened");
    return bounds(e) + e.drawing_file_bytes_();
  };
  const std::string in_order = file_opened(0);
  ASSERT_NE(in_order, "not opened");
  for (const int32_t threads : {1, 8}) EXPECT_TRUE(file_opened(threads) == in_order) << threads << " threads";
  // Read in pieces while its records are read, from memory and from the disk: the same.
  EXPECT_TRUE(file_opened(8, 4096) == in_order);
  EXPECT_TRUE(file_opened(3, size_t(1) << 20, true) == in_order);
}

// A large drawing's check is split among threads, each part checked from the first place in it
// that looks like a record's start. Whatever the bytes, the drawing is the one read record by
// record in the file's order, or both refuse the file. Among the records: a text whose string
// holds records of its own (a part that starts inside it finds starts that are none), a long run
// of records of a kind without a table (no part takes one for a start), and damage the check
// meets inside a part.
TEST_F(DrawingFile, RecordsCheckedInPartsGiveTheDrawingOfOne) {
  zaz_class_ a;
  fixture::build_rich_drawing(a, rng);
  for (int32_t i = 0; i < 3000; ++i) fixture::add_kind(a, 1 + i % object_kinds_, rng, 1);
  byte_writer_ w;
  for (int32_t r = 1; r <= a.records_(); ++r) a.write_object_record_(w, r);
  const std::string records = w.take();
  auto head = [&](int32_t type) { put_record_head(w, type); };
  head(ot_text_);
  for (int i = 0; i < 7; ++i) w.put<float>(2);
  w.put<int32_t>(1);
  w.put<int32_t>(int32_t(records.size()));
  w.bytes(records);
  for (int i = 0; i < 30000; ++i) head(20);
  const std::string drawing = a.drawing_file_bytes_(), odd = w.take();
  const std::string bytes = drawing + odd + records;
  ASSERT_GT(odd.size(), 3 * records.size() / 2);  // larger than a part at two threads and more

  // What was read, as the file it saves (and in full where asked). Threads 0: the records read
  // one by one in the file's order, the reference.
  auto opened = [&](int32_t threads, std::string_view file, std::vector<int32_t>* shown = nullptr) {
    zaz_class_ e;
    e.file.open_threads = std::max(threads, 1);
    if (threads == 0) e.file.checked_first_bytes = SIZE_MAX;
    auto progress = [&](int32_t v) {
      if (shown) shown->push_back(v);
    };
    if (!e.read_drawing_bytes_(file, progress)) return std::string("not read");
    return (shown ? fixture::dump_restorable(e) : std::string()) + e.drawing_file_bytes_();
  };
  std::vector<int32_t> ignored;
  const std::string one = opened(0, bytes, &ignored);
  ASSERT_NE(one, "not read");
  for (const int32_t threads : {1, 2, 3, 5, 8}) {
    std::vector<int32_t> shown;
    EXPECT_TRUE(opened(threads, bytes, &shown) == one) << threads << " threads";
    ASSERT_FALSE(shown.empty()) << threads << " threads";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << threads << " threads";
    EXPECT_LE(shown.back(), 100) << threads << " threads";
  }
  // Read while its bytes arrive in pieces, the text with records in it running over several.
  const std::string whole = read_whole(bytes);
  EXPECT_TRUE(read_arriving(bytes, 997, records_at(a) + 1, 2) == whole);
  EXPECT_TRUE(read_arriving(bytes, size_t(64) << 10, records_at(a) + 1, 5) == whole);
  // Damaged: a few bytes of the records after the drawing's own changed, or the file cut short.
  for (int trial = 0; trial < 12; ++trial) {
    std::string damaged = bytes;
    std::uniform_int_distribution<size_t> at(drawing.size(), bytes.size() - 1);
    if (trial % 3 == 2) {
      damaged.resize(at(rng));
    } else {
      for (int k = 0; k < 3; ++k) damaged[at(rng)] = char(rng());
    }
    const std::string in_order = opened(0, damaged);
    for (const int32_t threads : {1, 8}) EXPECT_TRUE(opened(threads, damaged) == in_order) << "trial " << trial;
    EXPECT_TRUE(read_arriving(damaged, 4093, records_at(a) + 1, 4, SIZE_MAX, false) == in_order) << "trial " << trial;
  }
}

// Opening over a large drawing lets its tables and fonts go on a thread of their own, with the
// undo's copies that share their chunks (a saved step's and an open one's): the drawings opened
// after it, and a new drawing, are whole.
TEST_F(DrawingFile, OpensOverALargeDrawingWithUndoSteps) {
  zaz_class_ small;
  small.file_new_(true_, "");
  small.add_line_(0, 0, 1, 1);
  ASSERT_TRUE(is_set_(small.file_save_(path("small.zaz"), 1, false_)));
  const std::string small_bytes = small.drawing_file_bytes_();

  zaz_class_ e;
  e.file_new_(true_, "");
  for (int i = 0; i < 20000; ++i) e.add_line_(float(i), 0, float(i), 1);
  ASSERT_TRUE(is_set_(e.file_save_(path("large.zaz"), 1, false_)));
  const std::string large_bytes = e.drawing_file_bytes_();
  e.state_begin_();
  e.add_line_(0, 0, 5, 5);
  e.state_save_("add");
  e.state_begin_();  // left open
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(is_set_(e.file_open_(path("small.zaz"))));
    EXPECT_TRUE(e.drawing_file_bytes_() == small_bytes);
    ASSERT_TRUE(is_set_(e.file_open_(path("large.zaz"))));
    EXPECT_TRUE(e.drawing_file_bytes_() == large_bytes);
    e.state_begin_();
    e.add_line_(0, 0, 5, 5);
    e.state_save_("add");
  }
  e.file_new_(false_, "");
  EXPECT_EQ(e.records_(), 0);
  EXPECT_EQ(link_font_count_(e), 0);  // the large drawing's fonts went with its tables
  e.file_new_(true_, "");
  EXPECT_EQ(link_font_count_(e), 2);
}

TEST_F(DrawingFile, ObjectsOnLayerZeroOfAPageAreKept) {
  zaz_class_ a, b;
  a.file_new_(true_, "");
  a.add_line_(0, 0, 1, 1, -1, 0, 1, 0);
  ASSERT_TRUE(is_set_(a.file_save_(path("l.zaz"), 1, false_)));
  ASSERT_TRUE(is_set_(b.file_open_(path("l.zaz"))));
  EXPECT_EQ(b.records_(), 1);
}

// A block member that a damaged file puts on a page stays its block's alone: it is not shown on
// the page, and a save writes it once, as the member it is.
TEST_F(DrawingFile, ABlockMemberWithAPageStaysInItsBlock) {
  zaz_class_ a;
  a.file_new_(true_, "");
  fixture::add_block(a, "b", {fixture::add_kind(a, ot_circle_, rng, 0, true)});
  fixture::add_kind(a, ot_line_, rng, 1);
  const std::string good = a.drawing_file_bytes_();
  byte_writer_ member;
  a.write_object_record_(member, 1);
  const size_t at = good.find(member.take());
  ASSERT_NE(at, std::string::npos);
  std::string bad = good;
  const int16_t page = 1;
  std::memcpy(bad.data() + at + sizeof(int32_t) + 4 * sizeof(float), &page, sizeof page);
  ASSERT_NE(bad, good);
  zaz_class_ e;
  ASSERT_TRUE(e.read_drawing_bytes_(bad, nullptr));
  EXPECT_EQ(e.store.live.objects[1].page, 0);
  EXPECT_EQ(e.records_(), 2);
  EXPECT_TRUE(e.drawing_file_bytes_() == good);
}

// The byte layout of single fields, checked against the format rather than against the writer.
TEST_F(DrawingFile, RecordLayouts) {
  zaz_class_ e;
  e.file_new_(true_, "");
  e.vertex_clear_();
  for (int i = 0; i < 4; ++i) e.vertex_add_(float(i), float(i * 2));
  int32_t curve = e.add_curve_(true_);
  ASSERT_GT(curve, 0);
  byte_writer_ w;
  e.write_object_record_(w, curve);
  byte_reader_ r(w.data());
  EXPECT_EQ(r.get<int32_t>(), ot_curve_);
  r.skip(16 + 2 + 1 + 4 + 4 + 2 + 2 + 2 + 4);
  EXPECT_EQ(r.get<int32_t>(), -4);
  EXPECT_EQ(r.remaining(), 4u * 8u);

  byte_writer_ none;
  e.write_object_record_(none, 0);
  EXPECT_EQ(none.data(), std::string(4, '\0'));

  // A style entry is its name and the 55 properties; 18 and 19 are swapped in the file.
  dimstyle_rec_ s = zaz_class_::dimstyle_template_();
  s.kept18 = 0x5A;
  s.kept19 = 123.5f;
  byte_writer_ sw;
  write_dimstyle_record_(sw, s);
  byte_reader_ sr(sw.data());
  sr.skip(3 + 4 + 4 + 2 + 2 + 4 + 4 + 2 + 2 + 4 + 2 + 2 + 4 + 4 + 2 + 2);
  EXPECT_EQ(sr.get<float>(), 123.5f);
  EXPECT_EQ(sr.get<uint8_t>(), 0x5A);
}

TEST_F(DrawingFile, OddRecordsKeepTheirNumbersAsDeletedSlots) {
  zaz_class_ e;
  e.file_new_(false_, "");
  byte_writer_ w;
  w.put<int32_t>(300);  // unknown type: only the type is consumed
  w.put<int32_t>(20);   // a kind without a table: header only, counted
  for (int i = 0; i < 4; ++i) w.put<float>(0);
  w.put<int16_t>(1);
  w.put<uint8_t>(1);
  w.put<int32_t>(-1);
  w.put<int32_t>(-2);
  w.put<int16_t>(0);
  w.put<int16_t>(0);
  w.put<int16_t>(0);
  w.put<int32_t>(0);
  byte_reader_ r(w.data());
  flag16_ ok = true_;
  EXPECT_TRUE(e.read_object_record_(r, 1, ok));
  EXPECT_EQ(ok, false_);
  EXPECT_EQ(r.pos(), 4u);
  EXPECT_EQ(e.store.live.objects[1].deleted, true_);
  EXPECT_EQ(e.store.live.objects[1].type, 0);
  EXPECT_TRUE(e.read_object_record_(r, 2, ok));
  EXPECT_EQ(ok, true_);
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(e.store.counts[20], 1);
  EXPECT_EQ(e.records_(), 2);
}

// Unknown records keep their numbers as deleted slots, but a file made mostly of them (a drawing
// padded with zeros) is damaged: it is refused without growing the record table with it.
TEST_F(DrawingFile, RunsOfUnknownRecordsAreBounded) {
  zaz_class_ a;
  a.file_new_(true_, "");
  a.add_line_(0, 0, 5, 5);
  a.add_line_(1, 1, 2, 2);
  const std::string drawing = a.drawing_file_bytes_();
  byte_writer_ one;
  a.write_object_record_(one, 1);
  const std::string line = one.take();
  const std::string unknown(4, '\0');  // type 0
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const struct {
    const char* name;
    std::string tail;
    int32_t records;  // 0: refused
  } cases[] = {
      {"a megabyte of zeros", std::string(1 << 20, '\0'), 0},
      {"1001 in a row", repeat(unknown, 1001) + line, 0},
      {"more than the known ones", repeat(repeat(unknown, 600) + line, 3), 0},
      {"1000 in a row", repeat(unknown, 1000) + line, 1003},
      {"a few among known ones", repeat(unknown + line, 50), 102},
  };
  for (const auto& c : cases) {
    zaz_class_ e;
    EXPECT_EQ(e.read_drawing_bytes_(drawing + c.tail, nullptr), c.records != 0) << c.name;
    EXPECT_LE(e.store.live.objects.capacity(), 4096u) << c.name;
    if (c.records != 0) {
      EXPECT_EQ(e.records_(), c.records) << c.name;
    }
  }
  // Opening the padded file leaves the drawing as it was.
  write(path("padded.zaz"), drawing + std::string(1 << 20, '\0'));
  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(3, 3, 4, 4);
  const std::string before = fixture::dump_restorable(e);
  EXPECT_EQ(e.file_open_(path("padded.zaz")), false_);
  EXPECT_TRUE(fixture::dump_restorable(e) == before);
}

// A version-1 file: no reserved page text, no folders, no folder id in blocks. One page, or
// none and the page count given.
std::string version1_file(int32_t active_style = 1, int32_t active_page = 1, int32_t page_count = 1) {
  byte_writer_ w;
  w.bytes("Arvex");
  for (const char* s : {"T", "", "A", ""}) put_string_(w, s);
  w.put<int32_t>(0xFFFFFF);
  w.put<int32_t>(0);  // fonts
  w.put<int32_t>(0);
  w.put<int32_t>(active_style);
  w.put<int32_t>(1);  // styles after the template
  for (const char* n : {"<>", "S"}) {
    put_string_(w, n);
    write_dimstyle_record_(w, zaz_class_::dimstyle_template_());
  }
  w.put<int32_t>(page_count);
  w.put<int32_t>(active_page);
  if (page_count == 1) {
    put_string_(w, "P");
    w.put<int16_t>(0);
    w.put<float>(1);
    for (int i = 0; i < 4; ++i) w.put<int16_t>(0);
    for (float f : {10.f, 20.f, 1.f, 0.f, 0.f, 297.f, 210.f}) w.put<float>(f);
    for (int32_t i : {1, 1, 0, 0}) w.put<int32_t>(i);
    w.put<int16_t>(-1);
    w.put<int16_t>(0);
    w.put<int16_t>(1);
    w.put<int32_t>(1);  // layers
    put_string_(w, "L");
    w.put<int16_t>(-1);
    w.put<int16_t>(-1);
    for (int32_t i : {-1, -2, 0, 0}) w.put<int32_t>(i);
    for (int i = 0; i < 3; ++i) put_string_(w, "");
  }
  w.put<int32_t>(1);  // blocks
  w.put<int32_t>(0);
  for (int i = 0; i < 4; ++i) w.put<float>(0);
  w.put<int16_t>(0);
  put_string_(w, "B");
  w.put<int32_t>(0);  // members
  return w.take();
}

TEST_F(DrawingFile, VersionOneIsReadAndSavedAsVersionTwo) {
  write(path("v1.zaz"), version1_file());
  zaz_class_ e;
  ASSERT_TRUE(is_set_(e.file_open_(path("v1.zaz"))));
  EXPECT_EQ(e.pages_count_(), 1);
  EXPECT_EQ(e.pages.pages[1].reserved, "");
  EXPECT_EQ(e.pages.pages[1].title, "P");
  EXPECT_EQ(link_library_(e).block_count(), 1);
  EXPECT_EQ(link_library_(e).blocks[1].folder, 0);
  EXPECT_EQ(link_library_(e).blocks[1].name, "B");
  EXPECT_EQ(link_library_(e).dir_count(), 0);
  EXPECT_EQ(e.records_(), 0);
  ASSERT_TRUE(is_set_(e.file_save_(path("v2.zaz"), 1, false_)));
  std::string saved = read(path("v2.zaz"));
  EXPECT_EQ(saved.substr(0, 5), "ArvV2");
  // The same content, one reserved text (4 bytes), a folder count and a folder id longer.
  EXPECT_EQ(saved.size(), version1_file().size() + 4 + 4 + 4);
  zaz_class_ again;
  ASSERT_TRUE(is_set_(again.file_open_(path("v2.zaz"))));
  EXPECT_EQ(fixture::dump_restorable(again), fixture::dump_restorable(e));
}

TEST_F(DrawingFile, ActiveNumbersAreBroughtIntoRange) {
  struct Case {
    int32_t stored_style, stored_page;
    int32_t style, page;
  } cases[] = {{2, 1, 1, 1}, {0, 1, 0, 1}, {-3, 9, 0, 1}, {1, -1, 1, 1}, {1, 0, 1, 1}};
  for (const auto& c : cases) {
    std::string v1 = version1_file(c.stored_style, c.stored_page);
    write(path("c.zaz"), v1);
    zaz_class_ e;
    ASSERT_TRUE(is_set_(e.file_open_(path("c.zaz"))));
    EXPECT_EQ(e.styles.active, c.style);
    EXPECT_EQ(e.pages.active, c.page);
  }
  // A page count below zero holds no page, as zero does: no page is active, and the drawing
  // saved reads back to the same.
  for (const int32_t count : {0, -5, INT32_MIN}) {
    write(path("c.zaz"), version1_file(1, -100, count));
    zaz_class_ e, again;
    ASSERT_TRUE(is_set_(e.file_open_(path("c.zaz")))) << count;
    EXPECT_EQ(e.pages.active, 0) << count;
    EXPECT_EQ(e.pages_count_(), 0) << count;
    const std::string saved = e.drawing_file_bytes_();
    ASSERT_TRUE(again.read_drawing_bytes_(saved, nullptr)) << count;
    EXPECT_TRUE(again.drawing_file_bytes_() == saved) << count;
  }
}

TEST_F(DrawingFile, EveryTruncationFailsCleanlyOrEndsOnARecord) {
  zaz_class_ a;
  fixture::build_rich_drawing(a, rng, false, 1);
  std::string full = a.drawing_file_bytes_();
  // Where each object record of the final section starts and ends.
  std::set<size_t> ends;
  size_t tail = 0;
  std::vector<size_t> sizes;
  for (int32_t i = 1; i <= a.records_(); ++i) {
    const object_rec_& o = a.store.live.objects[size_t(i)];
    if (o.deleted || o.page < 1) continue;
    byte_writer_ w;
    a.write_object_record_(w, i);
    sizes.push_back(w.size());
    tail += w.size();
  }
  size_t at = full.size() - tail;
  ends.insert(at);
  for (size_t s : sizes) ends.insert(at += s);

  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(1, 2, 3, 4);
  write(path("prev.zaz"), "");
  ASSERT_TRUE(is_set_(e.file_save_(path("prev.zaz"), 1, false_)));
  const std::string before = fixture::dump_restorable(e);
  for (size_t cut = 0; cut < full.size(); ++cut) {
    const std::string_view part = std::string_view(full).substr(0, cut);
    zaz_class_ fresh;
    ASSERT_EQ(fresh.read_drawing_bytes_(part, nullptr), ends.count(cut) > 0) << cut;
    if (cut < *ends.begin()) continue;
    // The records checked first and laid down side by side, as a large drawing's are.
    zaz_class_ laid;
    laid.file.checked_first_bytes = 0;
    laid.file.open_threads = 3;
    ASSERT_EQ(laid.read_drawing_bytes_(part, nullptr), ends.count(cut) > 0) << cut;
    if (ends.count(cut)) {
      ASSERT_EQ(fixture::dump_restorable(laid), fixture::dump_restorable(fresh)) << cut;
    }
    // Read while its bytes arrive, the head in the first piece and the records in pieces of a
    // few bytes after it: the same. The whole file, its source ending there: refused.
    const std::string arriving = read_arriving(part, 5, *ends.begin() + 3, 3);
    ASSERT_EQ(arriving != "not read", ends.count(cut) > 0) << cut;
    if (ends.count(cut)) {
      ASSERT_TRUE(arriving == fixture::dump_restorable(fresh) + saved_with_bounds(fresh)) << cut;
    }
    if (cut % 3 == 0) {
      ASSERT_EQ(read_arriving(full, 5, *ends.begin() + 3, 3, cut, false), "not read") << cut;
    }
  }
  // Through the file operation: a failed read leaves the drawing, its name and flag as they were.
  for (size_t cut = 0; cut < full.size(); cut += 13) {
    if (ends.count(cut)) continue;
    write(path("cut.zaz"), full.substr(0, cut));
    ASSERT_EQ(e.read_drawing_file_(path("cut.zaz")), false_) << cut;
    ASSERT_EQ(fixture::dump_restorable(e), before) << cut;
    ASSERT_EQ(e.file_name_(), path("prev.zaz"));
  }
}

TEST_F(DrawingFile, HostileCountsNeverReadPastTheEnd) {
  // A small drawing with every counted section: fonts, styles, pages, layers, folders, blocks,
  // members and point lists.
  zaz_class_ a;
  a.file_new_(false_, "");
  link_font_append_(a, fixture::small_font("f"));
  a.page_add_("p", 10, 10);
  a.layer_add_("l", true_, true_, -1, -2, 0, 0);
  link_library_(a).dirs.push_back({"d", 0});
  fixture::add_block(a, "b", {fixture::add_kind(a, ot_line_, rng, 0, true)});
  for (int32_t type : {ot_polyline_, ot_hatch_, ot_reference_, ot_text_}) fixture::add_kind(a, type, rng);
  std::string full = a.drawing_file_bytes_();
  const size_t first = records_at(a) + 1;
  size_t glyphs_end = full.find(std::string("\x01\x00\x00\x00p", 5));  // the page title
  ASSERT_NE(glyphs_end, std::string::npos);
  for (int32_t hostile : {int32_t(0x7FFFFFFF), int32_t(0x80000000), 300}) {
    for (size_t at = 5; at + 4 <= full.size(); ++at) {
      if (at > 60 && at + 4 < glyphs_end - 4000) at = glyphs_end - 4000;  // glyph contents are plain floats
      std::string bad = full;
      std::memcpy(bad.data() + at, &hostile, 4);
      zaz_class_ e;
      const bool read = e.read_drawing_bytes_(bad, nullptr);
      if (read) {
        EXPECT_LE(e.pages_count_(), pages_max_);
        EXPECT_LE(e.records_(), 16) << at;
      }
      // Checked first and laid down side by side, as a large drawing's records are: the same.
      zaz_class_ laid;
      laid.file.checked_first_bytes = 0;
      laid.file.open_threads = 3;
      ASSERT_EQ(laid.read_drawing_bytes_(bad, nullptr), read) << at;
      if (read) {
        EXPECT_TRUE(laid.drawing_file_bytes_() == e.drawing_file_bytes_()) << at;
        EXPECT_TRUE(fixture::dump_restorable(laid) == fixture::dump_restorable(e)) << at;
      }
      // Read while its bytes arrive in pieces: the same. In the head, at some places only: it is
      // read as above, from the first piece.
      if (at + 64 < first && at % 64 != 0) continue;
      const std::string arriving = read_arriving(bad, 7, first, 3);
      ASSERT_EQ(arriving != "not read", read) << at;
      if (read) {
        ASSERT_TRUE(arriving == fixture::dump_restorable(e) + saved_with_bounds(e)) << at;
      }
    }
  }
}

TEST_F(DrawingFile, OpeningSomethingElseLeavesTheDrawing) {
  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(0, 0, 5, 5);
  ASSERT_TRUE(is_set_(e.file_save_(path("keep.zaz"), 1, false_)));
  e.add_line_(1, 1, 2, 2);
  const std::string before = fixture::dump_restorable(e);
  std::string broken = "ArvV2";
  broken += std::string(
      "\x05\x00\x00\x00"
      "ab",
      6);
  struct Case {
    std::string name, bytes;
  } cases[] = {{"text.txt", "just some words\n"}, {"broken.zaz", broken}, {"empty.zaz", ""}};
  for (const auto& c : cases) {
    write(path(c.name), c.bytes);
    EXPECT_EQ(e.file_open_(path(c.name)), false_) << c.name;
    EXPECT_EQ(fixture::dump_restorable(e), before) << c.name;
    EXPECT_EQ(e.file_name_(), path("keep.zaz"));
    EXPECT_EQ(e.file_change_(), false_);
  }
  EXPECT_EQ(e.file_open_(path("missing.zaz")), false_);
  EXPECT_EQ(e.file_open_(path("x.dxf")), false_);
}

TEST_F(DrawingFile, FailedSaveKeepsOldFileNameAndUndo) {
  zaz_class_ e;
  e.file_new_(true_, "");
  ASSERT_TRUE(is_set_(e.file_save_(path("old.zaz"), 1, false_)));
  const std::string old_bytes = read(path("old.zaz"));
  e.state_begin_();
  e.add_line_(0, 0, 1, 1);
  e.state_save_("line");
  ASSERT_EQ(e.file_change_(), true_);
  EXPECT_EQ(e.file_save_(path("no/such/folder/new.zaz"), 1, false_), false_);
  EXPECT_EQ(e.file_name_(), path("old.zaz"));
  EXPECT_EQ(e.file_change_(), true_);
  EXPECT_EQ(e.state_active_(), 1);
  EXPECT_EQ(read(path("old.zaz")), old_bytes);
  EXPECT_EQ(e.file_save_(path("x.zaz"), 3, false_), false_);
  EXPECT_FALSE(file_exists_path_(path("x.zaz")));
}

TEST_F(DrawingFile, TemporaryCopyKeepsNameAndFlagButEmptiesUndo) {
  zaz_class_ e;
  e.file_new_(true_, "");
  ASSERT_TRUE(is_set_(e.file_save_(path("main.zaz"), 1, false_)));
  e.state_begin_();
  e.add_line_(0, 0, 1, 1);
  e.state_save_("line");
  ASSERT_TRUE(is_set_(e.file_save_(path("copy.zaz"), 1, true_)));
  EXPECT_EQ(e.file_name_(), path("main.zaz"));
  EXPECT_EQ(e.file_change_(), true_);
  EXPECT_EQ(e.state_active_(), 0);
  EXPECT_EQ(e.states_count_(), 0);
}

TEST_F(DrawingFile, InformationTextsWithoutOpening) {
  zaz_class_ a;
  a.file_new_(true_, "");
  a.docinfo.title = "  Plan  ";
  a.docinfo.author = "Ewa";
  ASSERT_TRUE(is_set_(a.file_save_(path("i.zaz"), 1, false_)));
  struct Case {
    int32_t itype;
    std::string text;
  } cases[] = {{0, "Plan||Ewa|"}, {1, "Plan"}, {2, ""}, {3, "Ewa"}, {4, ""}, {7, ""}, {-1, ""}};
  zaz_class_ e;
  for (const auto& c : cases) EXPECT_EQ(e.file_get_info_(path("i.zaz"), c.itype), c.text) << c.itype;
  write(path("bad.zaz"), std::string("ArvV2\xFF\xFF\xFF\x7F", 9));
  EXPECT_EQ(e.file_get_info_(path("bad.zaz"), 0), "");
  EXPECT_EQ(e.file_get_info_(path("none.zaz"), 1), "");
  EXPECT_EQ(e.pages_count_(), 0);
}

// A named pipe given to open or to the information reader is refused at once and never
// waited on. Should a call block, a writer is opened on the pipe to release it, so the test
// fails instead of hanging.
TEST_F(DrawingFile, NamedPipeIsRefusedWithoutWaiting) {
  const std::string fifo = path("pipe.zaz");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(0, 0, 5, 5);
  const std::string before = fixture::dump_restorable(e);
  struct Case {
    const char* name;
    std::function<bool()> call;  // true when the call refused the pipe
  } cases[] = {
      {"file_open_", [&] { return e.file_open_(fifo) == false_; }},
      {"file_type_", [&] { return e.file_type_(fifo) == file_type_none_; }},
      {"file_get_info_", [&] { return e.file_get_info_(fifo, 0).empty(); }},
      {"read_file_bytes_", [&] { return !read_file_bytes_(fifo).has_value(); }},
  };
  for (const auto& c : cases) {
    auto done = std::async(std::launch::async, c.call);
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << c.name << " waits on a named pipe";
      int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);  // the reader wakes, then sees the end of the file
      done.wait();
      continue;
    }
    EXPECT_TRUE(done.get()) << c.name;
  }
  EXPECT_EQ(fixture::dump_restorable(e), before);
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

}  // namespace

#include "support/leftover_child.h"

namespace {

// The save's temporary files beside a drawing.
std::set<std::string> temps_beside(const fs::path& drawing) {
  std::set<std::string> out;
  const std::string prefix = "." + drawing.filename().string() + ".";
  for (const auto& e : fs::directory_iterator(drawing.parent_path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.insert(e.path().string());
  return out;
}

// A save of the drawing killed part of the way leaves its temporary beside it; opening the
// drawing again removes it, but not that of a save another running process is making.
TEST_F(DrawingFile, OpeningADrawingRemovesTheTemporaryOfAKilledSaveOnly) {
  const std::string file = path("plan.zaz");
  zaz_class_ a;
  fixture::build_rich_drawing(a, rng);
  ASSERT_TRUE(is_set_(a.file_save_(file, 1, false_)));
  auto half_save = [&] {
    return leftover_child::start([&] {
      const std::set<std::string> before = temps_beside(file);
      auto* w = new atomic_file_writer_(file);  // the child dies before it commits
      w->write(std::string(2 << 20, 'z'));
      for (const std::string& p : temps_beside(file))
        if (!before.count(p)) return p;
      return std::string();
    });
  };
  leftover_child killed = half_save();
  leftover_child running = half_save();
  ASSERT_FALSE(killed.path.empty());
  ASSERT_FALSE(running.path.empty());
  killed.kill_now();
  ASSERT_TRUE(fs::exists(killed.path));
  zaz_class_ b;
  ASSERT_TRUE(is_set_(b.file_open_(file)));
  EXPECT_EQ(temps_beside(file), std::set<std::string>{running.path});
  running.kill_now();
  ASSERT_TRUE(is_set_(b.file_open_(file)));
  EXPECT_EQ(temps_beside(file), std::set<std::string>{});
}

// Another program rewrites the drawing in place while it opens, between two of the pieces the
// open reads (a writer process held on a pipe until then). The open never lays down records of
// both versions: it reads the file again and opens the version that holds still, or, when the
// file changes at every read, opens nothing and says why.
TEST_F(DrawingFile, AFileRewrittenWhileItOpensIsReadAgainOrRefused) {
  // Two drawings of the same size whose records differ all through.
  auto lines = [](float y) {
    zaz_class_ e;
    e.file_new_(true_, "");
    for (int i = 0; i < 2000; ++i) e.add_line_(float(i), y, float(i) + 1, y + 1);
    return e.drawing_file_bytes_();
  };
  const std::string first = lines(1), second = lines(2);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), size_t(64) << 10);
  constexpr size_t piece = 4096;
  const size_t changed_before = (first.size() / piece - 2) * piece;  // a piece near the end

  const struct {
    const char* name;
    int changes;  // reads during which the writer rewrites the file
    bool opens;
  } cases[] = {{"changed once", 1, true}, {"changed at every read", 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = path("changing.zaz");
    write(file, first);
    int go[2], done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {  // each byte on the pipe: the other version, written over the file in place
      ::close(go[1]);
      ::close(done[0]);
      char b = 0;
      for (int n = 0; ::read(go[0], &b, 1) == 1; ++n) {
        const std::string& bytes = n % 2 == 0 ? second : first;
        const int fd = ::open(file.c_str(), O_WRONLY);
        const bool ok = fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
        if (fd >= 0) ::close(fd);
        if (!ok || ::write(done[1], &b, 1) != 1) ::_exit(1);
      }
      ::_exit(0);
    }
    ::close(go[0]);
    ::close(done[1]);

    zaz_class_ e;
    e.file_new_(true_, "");
    e.file.open_threads = 4;
    e.file.checked_first_bytes = 0;
    e.file.piece_bytes = piece;
    std::vector<std::string> told;
    e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
    std::atomic<int> left{c.changes};
    e.file.before_piece = [&](size_t at) {
      if (at != changed_before || left.fetch_sub(1) <= 0) return;
      char b = 1;
      ASSERT_EQ(::write(go[1], &b, 1), 1);
      ASSERT_EQ(::read(done[0], &b, 1), 1);
    };
    const std::string before = e.drawing_file_bytes_();
    const bool opened = is_set_(e.file_open_(file));
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(done[0]);

    const std::string now = read(file);
    if (c.opens) {
      ASSERT_TRUE(opened);
      EXPECT_TRUE(now == second);
      EXPECT_TRUE(e.drawing_file_bytes_() == second);
    }
    if (opened) {
      EXPECT_TRUE(told.empty());
      EXPECT_TRUE(e.drawing_file_bytes_() == first || e.drawing_file_bytes_() == second);
    } else {
      EXPECT_EQ(told, std::vector<std::string>{"message.filechanging"});
      EXPECT_EQ(e.open_refusal_told_(), true_);
      EXPECT_TRUE(e.drawing_file_bytes_() == before);
    }
  }
}

}  // namespace
