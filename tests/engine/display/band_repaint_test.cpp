// Repaints painted in horizontal bands on several threads, compared pixel for pixel with the
// same repaint on one thread, with band edges cutting through filled, hatched and text objects.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "busy_drawing.h"
#include "display_fixture.h"
#include "engine/display/band_split.h"

namespace {

struct band_view {
  const char* name;
  float x, y, zoom;
};

}  // namespace

class band_repaint : public display_ {
 protected:
  void SetUp() override {
    display_::SetUp();
    build_busy_drawing(*e);
    // A heap of overlapping filled figures, hatches and texts, wider and taller than a band.
    busy_lcg r{917u};
    for (int32_t i = 0; i < 240; ++i) {
      const float x = 20 + r.next(60), y = -50 + r.next(40), s = 3 + r.next(25);
      const int32_t colour = int32_t(r.seed & 0xFFFFFF), fill = int32_t((r.seed >> 3) & 0xFFFFFF);
      const int16_t width = int16_t(1 + r.pick(3));
      switch (i % 6) {
        case 0: e->add_circle_(x, y, s, colour, fill, 0, width); break;
        case 1: e->add_arc_(x, y, s, s * 0.7f, r.next(360), r.next(360), r.next(360), colour, fill, 0, width); break;
        case 2: e->add_rect_(x, y, x + s, y + s * 1.5f, colour, fill, int16_t(r.pick(5)), 1); break;
        case 3:
          e->vertex_clear_();
          for (auto [dx, dy] : {std::pair{0.f, 0.f}, {s, s * 0.2f}, {s * 0.6f, s}, {-s * 0.3f, s * 0.7f}})
            e->vertex_add_(x + dx, y + dy);
          e->add_hatch_(1 + r.pick(3), 0.5f, r.next(90), colour);
          break;
        case 4: e->add_text_("Wq8", 1, x, y, 3 + r.next(12), 1, r.next(360), colour, 0, width); break;
        default:
          e->vertex_clear_();
          for (int k = 0; k < 5; ++k) e->vertex_add_(x + r.next(s), y + r.next(s));
          e->add_polygon_(colour, fill, 0, width);
          break;
      }
    }
    resize(320, 200);
  }

  // One repaint's pixels with the given band count (1: on the calling thread), every run
  // of objects banded however short.
  std::vector<uint32_t> picture(int32_t bands, int32_t threads = 4) {
    e->paint.band_count = bands;
    e->paint.band_threads = threads;  // on threads of their own however busy the machine
    e->paint.band_min_objects = 1;
    paint();
    return {surface->pixels_(), surface->pixels_() + size_t(surface->width_()) * surface->height_()};
  }
  // Every fourth object on a locked layer, every fourth on a hidden one, the rest on none: those
  // take the look of the last object before them that had a layer.
  void mix_layers() {
    const int32_t locked = e->layer_add_("locked", true_, false_, 0x2050C0, 0x90E040, 2, 3);
    const int32_t hidden = e->layer_add_("hidden", false_, true_, 0x10A010, -2, 0, 1);
    for (int32_t i = 1; i <= e->records_(); ++i) {
      object_rec_& o = obj(i);
      o.layer = i % 4 == 1 ? uint8_t(locked) : i % 4 == 3 ? uint8_t(hidden) : 0;  // 0: the look before it
      if (i % 4 != 3)
        o.draw_color = o.fill_color = color_by_layer_, o.line_style = o.line_width = int16_t(color_by_layer_);
    }
  }
  // Selects every object and repaints: the picture, and which objects stayed selected.
  std::pair<std::vector<uint32_t>, std::vector<int16_t>> selection_after(int32_t bands, int32_t threads) {
    const int32_t n = e->records_();
    for (int32_t i = 1; i <= n; ++i) e->select_record_(i, true_);
    std::pair<std::vector<uint32_t>, std::vector<int16_t>> r{picture(bands, threads), {}};
    for (int32_t i = 1; i <= n; ++i) r.second.push_back(obj(i).selected);
    return r;
  }
  // Where two pictures first differ, for the message.
  std::string first_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) const {
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i])
        return "pixel (" + std::to_string(i % size_t(surface->width_())) + ", " +
               std::to_string(i / size_t(surface->width_())) + ")";
    return "none";
  }
};

TEST_F(band_repaint, EveryBandCountPaintsThePixelsOfOneThread) {
  const band_view views[] = {
      {"whole drawing", 0, 0, 0.5f},
      {"actual size", 0, 0, 1.f},
      {"the heap, zoomed in", 50, -30, 5.f},
      {"zoomed in off centre", -120, 60, 4.f},
  };
  // 200 bands of one row each on a 200-row view; 7 and 13 leave uneven bands; 4 bands on
  // 4 threads are cut by the threads' speeds too. Each repaint cuts its bands by where the
  // one before found the objects (carried from the view before at the first).
  const int32_t counts[] = {2, 3, 4, 7, 13, 64, 200};
  for (const band_view& v : views) {
    view(v.x, v.y, v.zoom);
    const std::vector<uint32_t> one = picture(1);
    const pen_ pen = dc->current_pen_();
    const brush_ brush = dc->current_brush_();
    const pixel_point_ position = dc->current_position_();
    const float turn_sin = e->geometry.rot_sin_, turn_cos = e->geometry.rot_cos_;
    for (const int32_t n : counts) {
      const std::vector<uint32_t> banded = picture(n);
      EXPECT_TRUE(banded == one) << v.name << ", " << n << " bands: first difference at "
                                 << first_difference(one, banded);
      // The host's context and the engine's last turn are left as one thread leaves them.
      EXPECT_EQ(dc->current_pen_(), pen) << v.name << ", " << n << " bands";
      EXPECT_EQ(dc->current_brush_(), brush) << v.name << ", " << n << " bands";
      EXPECT_EQ(dc->current_position_(), position) << v.name << ", " << n << " bands";
      EXPECT_EQ(e->geometry.rot_sin_, turn_sin) << v.name << ", " << n << " bands";
      EXPECT_EQ(e->geometry.rot_cos_, turn_cos) << v.name << ", " << n << " bands";
    }
  }
}

// The quicker path (lines walked by pointer, pens kept between objects of one style, records
// read ahead on one thread) paints the pixels of the path before it, on one thread and in
// bands, with objects cut by the view's edges.
TEST_F(band_repaint, TheQuickerPathPaintsThePixelsOfTheExactOne) {
  const band_view views[] = {
      {"whole drawing", 0, 0, 0.5f},
      {"actual size, cut by every edge", 0, 0, 1.f},
      {"zoomed in off centre", -120, 60, 4.f},
  };
  for (const band_view& v : views) {
    view(v.x, v.y, v.zoom);
    e->paint.exact_paint = true;
    const std::vector<uint32_t> exact = picture(1);
    e->paint.exact_paint = false;
    for (const int32_t n : {1, 2, 3, 8}) {
      const std::vector<uint32_t> quick = picture(n);
      EXPECT_TRUE(quick == exact) << v.name << ", " << n << " bands: first difference at "
                                  << first_difference(exact, quick);
    }
  }
}

// Unturned arcs sharing their start and step share one kept sweep of samples: an arc ending
// within the samples kept so far, one reaching past them (which extends the sweep) and circles
// among them paint the pixels of the exact path, filled or not, whole or cut by the view.
TEST_F(band_repaint, ArcsSharingAStartPaintWhereTheirOwnEndsLie) {
  const float ends[] = {120, 40, 300, 359.5f, 10, 200, 0.5f, 359.9f, 75};
  for (int32_t round = 0; round < 3; ++round)
    for (size_t i = 0; i < std::size(ends); ++i) {
      const float x = -140 + 32 * float(i), y = -80 + 45 * float(round), r = 6 + 2.5f * float(i);
      const int32_t fill = i % 3 == 0 ? 0x40A0E0 : color_none_;
      e->add_arc_(x, y, r, r * (round == 1 ? 0.6f : 1.f), 0, 15, ends[i], 0x2030F0, fill);
      if (i % 4 == 1) e->add_circle_(x, y, r * 0.5f, 0x10C040);
    }
  for (const band_view& v : {band_view{"whole drawing", 0, 0, 0.5f}, band_view{"zoomed in", -60, 20, 3.f}}) {
    view(v.x, v.y, v.zoom);
    e->paint.exact_paint = true;
    const std::vector<uint32_t> exact = picture(1);
    e->paint.exact_paint = false;
    for (int32_t again = 0; again < 2; ++again) {  // the second time every sweep is kept
      const std::vector<uint32_t> quick = picture(1);
      EXPECT_TRUE(quick == exact) << v.name << ", repaint " << again << ": first difference at "
                                  << first_difference(exact, quick);
    }
  }
}

// A drawing in the middle half of the view's rows: once a repaint has counted where the
// objects lie, the next one's bands all go there, each with its share of them.
TEST_F(band_repaint, BandsGoWhereTheObjectsLie) {
  view(0, 0, 0.25f);
  const std::vector<uint32_t> one = picture(1);
  auto objects_in = [&](size_t b) {
    size_t n = 0;
    for (const walk_slice_& s : e->paint.slices) n += b < s.bands.size() ? s.bands[b].size() : 0;
    return n;
  };
  std::vector<size_t> before, after;
  picture(4, 3);  // no weights: 4 bands, 3 threads
  for (size_t b = 0; b < 4; ++b) before.push_back(objects_in(b));
  const std::vector<uint32_t> banded = picture(4, 3);
  for (size_t b = 0; b < 4; ++b) after.push_back(objects_in(b));
  EXPECT_TRUE(banded == one) << "first difference at " << first_difference(one, banded);
  // Objects crossing a band's edge count in both bands: the shares are near, not equal.
  EXPECT_LT(*std::min_element(before.begin(), before.end()) * 4, *std::max_element(before.begin(), before.end()))
      << "the even bands were not uneven: " << before[0] << " " << before[1] << " " << before[2] << " " << before[3];
  EXPECT_GT(*std::min_element(after.begin(), after.end()) * 2, *std::max_element(after.begin(), after.end()))
      << after[0] << " " << after[1] << " " << after[2] << " " << after[3];
}

// The records are walked in slices side by side. An object without a layer takes the look of
// the last visible object before it that had one, which may lie in an earlier slice; selected
// objects on hidden or locked layers lose their selection and stay out of the frame.
TEST_F(band_repaint, SlicedWalksKeepTheLookAndSelectionOfOneWalk) {
  mix_layers();
  for (const band_view& v : {band_view{"whole drawing", 0, 0, 0.5f}, band_view{"zoomed in", 50, -30, 5.f}}) {
    view(v.x, v.y, v.zoom);
    const auto one = selection_after(1, 1);
    ASSERT_NE(std::count(one.second.begin(), one.second.end(), true_), 0);
    ASSERT_NE(std::count(one.second.begin(), one.second.end(), false_), 0);
    for (const int32_t threads : {2, 3, 4, 5})
      for (const int32_t bands : {2, 7, 64}) {
        const auto banded = selection_after(bands, threads);
        EXPECT_TRUE(banded.first == one.first)
            << v.name << ", " << threads << " threads, " << bands << " bands: first difference at "
            << first_difference(one.first, banded.first);
        EXPECT_TRUE(banded.second == one.second) << v.name << ", " << threads << " threads, " << bands << " bands";
      }
  }
}

// One thread walks and paints the records a piece at a time: pieces of one record, of a few
// and of the whole drawing paint what one walk over all of them before painting painted, the
// looks carried from piece to piece and the selection taken from hidden and locked layers.
TEST_F(band_repaint, PiecesPaintWhatOneWalkPainted) {
  mix_layers();
  for (const band_view& v : {band_view{"whole drawing", 0, 0, 0.5f}, band_view{"zoomed in", 50, -30, 5.f}}) {
    view(v.x, v.y, v.zoom);
    e->paint.exact_paint = true;
    const auto exact = selection_after(1, 1);
    e->paint.exact_paint = false;
    for (const int32_t piece : {1, 7, 2048}) {
      e->paint.walk_piece = piece;
      const auto quick = selection_after(1, 1);
      EXPECT_TRUE(quick.first == exact.first) << v.name << ", pieces of " << piece << ": first difference at "
                                              << first_difference(exact.first, quick.first);
      EXPECT_TRUE(quick.second == exact.second) << v.name << ", pieces of " << piece;
    }
  }
}

// Bands as thin as a few objects' height would paint most objects twice: once a repaint has
// found the drawing in part of the rows, the next one cuts no more bands than those rows hold
// at 64 rows a band, and paints the picture of one thread.
TEST_F(band_repaint, BandsStayThickWhereTheDrawingIsThin) {
  resize(320, 400);
  view(0, 0, 0.25f);  // the drawing in the middle rows only
  const std::vector<uint32_t> one = picture(1);
  for (int32_t i = 0; i < 2; ++i) {
    const std::vector<uint32_t> banded = picture(0, 8);
    EXPECT_TRUE(banded == one) << "first difference at " << first_difference(one, banded);
  }
  size_t rows = 0;
  for (const uint32_t w : e->paint.band_work) rows += w > 0 ? size_t(band_bucket_rows_) : 0;
  const size_t bands = e->paint.band_edges.size() - 1;
  EXPECT_GE(bands, 2u);
  EXPECT_LE(bands, std::max<size_t>(2, rows / 64)) << rows << " rows with objects";
  EXPECT_LT(rows, 300u);
}

TEST_F(band_repaint, ShortRunsStayOnTheCallingThread) {
  view(0, 0, 0.5f);
  paint();  // about a thousand objects: under the default run length
  EXPECT_TRUE(e->paint.bands.empty());
  e->paint.band_min_objects = 1;
  e->paint.band_threads = 4;
  paint();
  EXPECT_FALSE(e->paint.bands.empty());
}
