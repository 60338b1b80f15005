// Real DXF files of other programs: each is read or refused cleanly, every entity keeps its
// own values, and what was read is exported and read back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange_fixture.h"

namespace {

const std::string samples_ = dxf_samples_dir_();

// ---- The file's own entities, read apart from the import ------------------------------------

// One record of the ENTITIES section: its kind and the last value of each group code. Every
// code-0 pair starts a record here, whatever its kind.
struct file_record_ {
  std::string kind;
  std::map<int, std::string> values;
  double num(int code) const {
    const auto it = values.find(code);
    return it == values.end() ? 0 : std::strtod(it->second.c_str(), nullptr);
  }
  float f(int code) const { return static_cast<float>(num(code)); }
};

std::vector<file_record_> entity_records(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    l.erase(0, l.find_first_not_of(" \t"));
    l.erase(l.find_last_not_of(" \t") + 1);
    lines.push_back(l);
    at = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
  }
  std::vector<file_record_> out;
  std::string section;
  bool in_record = false;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    std::string value = lines[i + 1];
    if (code == "0") {
      for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (value == "EOF") break;
      if (value == "ENDSEC") section.clear();
      in_record = section == "ENTITIES";
      if (in_record) out.push_back({value, {}});
      if (value == "SECTION" && i + 3 < lines.size() && lines[i + 2] == "2") section = lines[i + 3];
      continue;
    }
    if (in_record) out.back().values[std::atoi(code.c_str())] = value;
  }
  return out;
}

// A plain entity of model space, drawn along +Z: its values reach the drawing unchanged.
bool plain(const file_record_& r) {
  return r.num(67) == 0 && r.num(60) == 0 && r.num(210) == 0 && r.num(220) == 0 &&
         (r.num(230) == 1 || !r.values.count(230));
}

struct shape_ {
  int32_t type;
  std::vector<double> v;
};

// Equal to 1e-5 of the larger of the value and `scale` (the size of an origin offset, which
// single-precision coordinates were taken against).
bool near(const shape_& a, const shape_& b, double scale) {
  if (a.type != b.type || a.v.size() != b.v.size()) return false;
  for (size_t i = 0; i < a.v.size(); ++i)
    if (std::fabs(a.v[i] - b.v[i]) > 1e-5 * std::max({1.0, std::fabs(a.v[i]), scale})) return false;
  return true;
}

// The lines, circles and points of the drawing's pages, shifted by (ox, oy).
std::vector<shape_> shapes_of(const zaz_class_& e, double ox = 0, double oy = 0) {
  std::vector<shape_> out;
  const auto& t = e.store.live;
  for (int32_t type : {ot_line_, ot_circle_, ot_point_})
    for (int32_t r : objects_of_(e, type)) {
      const size_t i = size_t(e.store.live.objects[size_t(r)].index);
      if (type == ot_line_)
        out.push_back({type, {t.lines[i].x1 + ox, t.lines[i].y1 + oy, t.lines[i].x2 + ox, t.lines[i].y2 + oy}});
      if (type == ot_circle_) out.push_back({type, {t.circles[i].cx + ox, t.circles[i].cy + oy, t.circles[i].rx}});
      if (type == ot_point_) out.push_back({type, {t.points[i].x + ox, t.points[i].y + oy}});
    }
  return out;
}

// The plain lines, circles and points the file holds, as a drawing whose origin offset is
// (ox, oy) holds them.
std::vector<shape_> shapes_of(const std::vector<file_record_>& records, float ox, float oy) {
  const auto x = [&](const file_record_& r, int code) { return static_cast<float>(double(r.f(code)) - ox); };
  const auto y = [&](const file_record_& r, int code) { return static_cast<float>(double(r.f(code)) - oy); };
  std::vector<shape_> out;
  for (const file_record_& r : records) {
    if (!plain(r)) continue;
    if (r.kind == "LINE") out.push_back({ot_line_, {x(r, 10), y(r, 20), x(r, 11), y(r, 21)}});
    if (r.kind == "CIRCLE" && r.f(40) >= 0) out.push_back({ot_circle_, {x(r, 10), y(r, 20), r.f(40)}});
    if (r.kind == "POINT") out.push_back({ot_point_, {x(r, 10), y(r, 20)}});
  }
  return out;
}

// Each of `want` found among `have`, each of `have` used once; the first missing one, else "".
std::string missing(const std::vector<shape_>& want, const std::vector<shape_>& have, double scale = 0) {
  std::vector<bool> used(have.size());
  for (const shape_& w : want) {
    size_t k = 0;
    while (k < have.size() && (used[k] || !near(w, have[k], scale))) ++k;
    if (k == have.size()) {
      std::ostringstream s;
      s << "kind " << w.type << ":";
      for (double v : w.v) s << " " << v;
      return s.str();
    }
    used[k] = true;
  }
  return {};
}

// The texts of a drawing, each with its lines.
struct text_line_ {
  std::string text;
  const text_rec_* whole;  // the text it is the only line of, else null
};

std::vector<text_line_> text_lines(const zaz_class_& e) {
  std::vector<text_line_> out;
  for (int32_t r : objects_of_(e, ot_text_)) {
    const text_rec_& t = e.store.live.texts[size_t(e.object_(r).index)];
    std::stringstream s(t.text);
    const bool one = t.text.find('\r') == std::string::npos;
    for (std::string line; std::getline(s, line, '\r');) out.push_back({line, one ? &t : nullptr});
    if (!t.text.empty() && t.text.back() == '\r') out.push_back({"", nullptr});
  }
  return out;
}

// Each line of `a`'s texts found among `b`'s, each used once (b's coordinates plus its origin
// offset (ox, oy)); the first missing one, else "".
std::string missing_text(const zaz_class_& a, const zaz_class_& b, double ox, double oy) {
  const std::vector<text_line_> want = text_lines(a), have = text_lines(b);
  std::vector<bool> used(have.size());
  const auto same_place = [&](const text_rec_* w, const text_rec_* h) {
    if (!w) return true;
    if (!h) return false;
    const double scale =
        std::max({1.0, std::fabs(double(w->x)), std::fabs(double(w->y)), std::fabs(ox), std::fabs(oy)});
    return std::fabs(h->x + ox - w->x) <= 1e-5 * scale && std::fabs(h->y + oy - w->y) <= 1e-5 * scale &&
           std::fabs(h->height - w->height) <= 1e-5 * std::max(1.0f, w->height) &&
           std::fabs(h->rotation - w->rotation) <= 1e-5;
  };
  for (const text_line_& w : want) {
    size_t k = 0;
    while (k < have.size() && (used[k] || have[k].text != w.text || !same_place(w.whole, have[k].whole))) ++k;
    if (k == have.size()) return "'" + w.text + "'";
    used[k] = true;
  }
  return {};
}

// The independent reader is there: the build machines install it, so a test that goes on without
// it checks less than it says.
bool peer_present() { return std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0; }

// The errors the independent reader found in a file, "" for none.
std::string peer_faults(const std::string& path) {
  const std::string script = std::string(ARVEX_SOURCE_DIR) + "/tests/exchange/export/read_dxf.py";
  const std::string listing = path + ".txt";
  if (std::system(("/usr/bin/python3 " + script + " " + path + " > " + listing + " 2>&1").c_str()) != 0)
    return "the reader refused the file";
  std::ifstream in(listing);
  std::string first;
  std::getline(in, first);
  return first.rfind("errors\t0\t", 0) == 0 ? "" : first;  // fixes of its own are no fault
}

struct sample_case_ {
  const char* file;
  bool read;
  int32_t min_objects;  // live objects of the import page at least
};

class dxf_samples_ : public ::testing::TestWithParam<sample_case_> {};

TEST_P(dxf_samples_, read_or_refused) {
  const sample_case_& c = GetParam();
  const std::string path = samples_ + c.file;
  ASSERT_TRUE(std::filesystem::is_regular_file(path))
      << "no sample " << path
      << " (the shared DXF samples belong beside the checkout, or where ARVEX_DXF_SAMPLES names)";
  ASSERT_TRUE(peer_present()) << "python3-ezdxf is not installed: the export cannot be checked";
  zaz_class_ e;
  e.page_add_("before", 100, 100);
  const int32_t line_before = e.add_line_(1, 2, 3, 4);
  ASSERT_GT(line_before, 0);
  const bool ok = e.file_import_acdxf_(path);
  EXPECT_EQ(ok, c.read);
  if (!c.read) {
    // A refused file leaves the drawing as it was.
    EXPECT_EQ(e.pages_count_(), 1);
    EXPECT_EQ(e.page_title_(1), "before");
    EXPECT_EQ(e.store.counts[0], 1);
    return;
  }
  EXPECT_EQ(e.page_title_(e.page_active_()), "DXF");
  EXPECT_GE(live_objects_(e), c.min_objects);
  EXPECT_GE(e.layers_count_(), 1);
  EXPECT_GE(e.dimstyles_count_(), 1);

  // Every plain line, circle and point of the file is in the drawing with its own values, none
  // with a neighbour's.
  const std::vector<shape_> read = shapes_of(e);
  EXPECT_EQ(missing(shapes_of(entity_records(path), e.store.origin_x, e.store.origin_y), read), "");

  // Exported and read back, the drawing holds the same ones, and nothing else of those kinds.
  const std::string out = temp_folder_() + "sample_again.dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  zaz_class_ again;
  ASSERT_TRUE(again.file_import_acdxf_(out));
  // The export writes the drawing's own coordinates; reading them back takes the new origin
  // offset off again.
  const double ox = again.store.origin_x, oy = again.store.origin_y;
  const std::vector<shape_> back = shapes_of(again, ox, oy);
  EXPECT_EQ(back.size(), read.size());
  EXPECT_EQ(missing(read, back, std::fabs(ox) + std::fabs(oy)), "");

  // Every text comes back with every character, one TEXT per line; a text of one line at its
  // place, as high and as turned as it was.
  EXPECT_EQ(missing_text(e, again, ox, oy), "");

  // The independent reader takes the export without an error.
  EXPECT_EQ(peer_faults(out), "") << c.file;
}

// clang-format off
const sample_case_ sample_cases_[] = {
    {"libredwg__r1.4_entities.dxf", false, 0},
    {"ezdxf__bin_dxf_r12.dxf", false, 0},
    {"openscad__nothing-decimal-comma-separated.dxf", true, 0},
    {"libredwg__r2.6_dim.dxf", true, 4},
    {"libredwg__r10_entities.dxf", true, 8},
    {"ezdxf__ASCII_R12.dxf", true, 3},
    {"ezdxf__Leica_Disto_S910.dxf", true, 32},
    {"ezdxf__cc_dxflib.dxf", true, 0},
    {"libredwg__example_r14.dxf", true, 30},
    {"ezdxf__duplicate_handles.dxf", true, 140},
    {"libredwg__2000_entities-2d.dxf", true, 8},
    {"ezdxf__text_alignments.dxf", true, 58},
    {"librecad__dim_sample.dxf", true, 20},
    {"qcad__entities.dxf", true, 29},
    {"qcad__flange.dxf", true, 200},
    {"ezdxf__dimension_in_block.dxf", true, 2},
    {"ezdxf__circle_radius_le_0.dxf", true, 1},
    {"ezdxf__hatches_2.dxf", true, 4},
    {"ezdxf__R12_with_trash_beyond_EOF.dxf", true, 1},
    {"ezdxf__recover01.dxf", true, 1504},
    {"ezdxf__Minimal_DXF_AC1009.dxf", true, 0},
    {"skymakerolof__openscad_export.dxf", true, 452},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(files, dxf_samples_, ::testing::ValuesIn(sample_cases_), [](const auto& info) {
  std::string n = info.param.file;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// Every DXF file of the sample folder is among the cases above.
TEST(dxf_samples_folder, every_file_is_a_case) {
  ASSERT_TRUE(std::filesystem::is_directory(samples_))
      << "no sample folder " << samples_ << " beside the checkout or in ARVEX_DXF_SAMPLES";
  for (const auto& entry : std::filesystem::directory_iterator(samples_)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".dxf") continue;
    bool listed = false;
    for (const sample_case_& c : sample_cases_) listed = listed || name == c.file;
    EXPECT_TRUE(listed) << name;
  }
}

}  // namespace
