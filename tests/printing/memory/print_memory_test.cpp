// A print short of memory is refused whole, as a save is: the program lives on with its drawing,
// the user is told once, the PDF of that name keeps its bytes and nothing is left beside it: no
// temporary file, no descriptor. Each memory budget runs in a child process (starve.h), as the
// program does when a machine has little memory left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/zaz_class.h"
#include "fixtures/starve.h"
#include "platform/core/file_io.h"
#include "platform/services/printer.h"
#include "platform/window/event_loop.h"
#include "support/open_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool whole_pdf(const std::string& bytes) {
  return bytes.substr(0, 5) == "%PDF-" &&
         bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string::npos;
}

class print_memory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application_(); }
  void SetUp() override {
    e.file_new_(true_, "");
    e.page_cx_(1, 3), e.page_cy_(1, 2);
  }
  // Lines, circles and a long polyline over the sheets of the first page (the polyline's points,
  // copied for each sheet, take memory while a page is painted).
  void draw(int lines, int points) {
    for (int i = 0; i < lines; ++i) e.add_line_(float(i % 400), float(i % 250), float((i * 7) % 400), float(i % 97));
    for (int i = 0; i < lines / 10; ++i) e.add_circle_(float(i % 400), float(i % 250), 5 + float(i % 20));
    e.vertex_clear_();
    for (int i = 0; i <= points; ++i) e.vertex_add_(float(i % 400), float((i * 13) % 250));
    e.add_polyline_(0, 0, 1);
  }
  std::string path(const std::string& name) const { return (f.dir / name).string(); }

  temp_folder f{"print_memory"};
  zaz_class_ e;
};

// Every budget either prints whole or is refused: never a crash, never half a PDF under the
// user's name. After a refusal the same printer prints again once there is memory, and the
// drawing saves as it saved before.
TEST_F(print_memory, a_print_short_of_memory_is_refused_and_the_earlier_pdf_stays) {
  draw(1500, 60000);
  const std::string pdf = path("plan.pdf"), before = path("before.zaz"), after = path("after.zaz");
  printer_ p;
  p.set_output_file_(pdf);
  e.printing_print_(false_, p);  // the user's earlier PDF; Qt's first print is made here too
  const std::string earlier = read_file_bytes_(pdf).value_or("");
  ASSERT_TRUE(whole_pdf(earlier));
  ASSERT_TRUE(is_set_(e.file_save_(before, 1, false_)));
  const std::vector<std::string> files = names_in_(f.dir);

  // Kilobytes of heap: short before the document begins, then in fine steps over the making of
  // the PDF writer, the pages and the file's end, and enough.
  std::vector<size_t> budgets = {16, 512};
  for (size_t k = 1000; k <= 1600; k += 60) budgets.push_back(k);
  for (const size_t k : {2048, 8192, 65536}) budgets.push_back(k);
  int refused = 0, printed = 0;
  for (const size_t kb : budgets) {
    const size_t budget = kb << 10;
    SCOPED_TRACE("budget " + std::to_string(kb) + " KB");
    ASSERT_TRUE(save_file_atomic_(pdf, earlier));
    const std::string report = in_child_([&]() -> std::string {
      std::vector<std::string> told;
      e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
      std::string outcome;
      {
        // A printer of the child's own, let go of at the end as the program lets go of its
        // printer when it ends: a document that failed must not be finished then.
        printer_ mine;
        mine.set_output_file_(pdf);
        const size_t held = open_descriptors_();
        starve_(budget);
        e.printing_print_(false_, mine);
        feed_();
        if (told.empty())
          outcome = "printed";
        else if (told == std::vector<std::string>{"message.outofmemory"} && is_set_(e.memory_refused_()))
          outcome = "refused";
        else
          outcome = "told " + told.front();
        if (open_descriptors_() != held) outcome += ", a descriptor left open";
        if (names_in_(f.dir) != files) outcome += ", a file left beside the PDF";
        // The program and its drawing go on: the same printer prints, the drawing saves as before.
        told.clear();
        mine.set_output_file_(path("again.pdf"));
        e.printing_print_(false_, mine);
        if (!told.empty() || !whole_pdf(read_file_bytes_(path("again.pdf")).value_or("")))
          outcome += ", no print afterwards";
        remove_file_(path("again.pdf"));
      }
      if (!is_set_(e.file_save_(after, 1, false_)) || read_file_bytes_(after) != read_file_bytes_(before))
        outcome += ", the drawing changed";
      remove_file_(after);
      return outcome;
    });
    const std::string now = read_file_bytes_(pdf).value_or("");
    if (report == "refused") {
      ++refused;
      EXPECT_TRUE(now == earlier) << "the earlier PDF was replaced";
    } else {
      EXPECT_EQ(report, "printed");
      ++printed;
      EXPECT_TRUE(whole_pdf(now));
    }
    EXPECT_EQ(names_in_(f.dir), files);
  }
  EXPECT_GE(refused, 5);
  EXPECT_GE(printed, 1);
}

// Whatever refuses for memory (a save, a DXF export, a print) closes and removes what it began:
// the descriptors held and the files in the folder are the same after each refusal as before.
TEST_F(print_memory, refusals_for_memory_leave_no_descriptor_and_no_file) {
  draw(300, 2000);
  const std::string target_of[] = {path("plan.zaz"), path("plan.dxf"), path("plan.pdf")};
  printer_ p;
  p.set_output_file_(target_of[2]);
  e.printing_print_(false_, p);
  ASSERT_TRUE(is_set_(e.file_save_(target_of[0], 1, false_)));
  ASSERT_TRUE(is_set_(e.file_save_(target_of[1], 2, false_)));
  const std::vector<std::string> files = names_in_(f.dir);
  ASSERT_EQ(files.size(), 3u);
  struct case_ {
    const char* name;
    std::function<void()> run;
  };
  const case_ cases[] = {
      {"save", [&] { e.file_save_(target_of[0], 1, false_); }},
      {"export", [&] { e.file_save_(target_of[1], 2, false_); }},
      {"print", [&] { e.printing_print_(false_, p); }},
  };
  const size_t budgets[] = {4 << 10,   16 << 10,  64 << 10,  128 << 10, 256 << 10,
                            384 << 10, 512 << 10, 768 << 10, 960 << 10};
  for (size_t c = 0; c < std::size(cases); ++c) {
    SCOPED_TRACE(cases[c].name);
    int refused = 0;
    for (const size_t budget : budgets) {
      SCOPED_TRACE(budget);
      const std::string earlier = read_file_bytes_(target_of[c]).value_or("");
      const std::string report = in_child_([&]() -> std::string {
        std::vector<std::string> told;
        e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
        const size_t held = open_descriptors_();
        starve_(budget);
        cases[c].run();
        feed_();
        std::string outcome = told.empty()                                              ? "done"
                              : told == std::vector<std::string>{"message.outofmemory"} ? "refused"
                                                                                        : "told " + told.front();
        if (open_descriptors_() != held) outcome += ", a descriptor left open";
        if (names_in_(f.dir) != files) outcome += ", a file left beside the target";
        return outcome;
      });
      if (report == "refused") {
        ++refused;
        EXPECT_TRUE(read_file_bytes_(target_of[c]) == earlier);
      } else {
        EXPECT_EQ(report, "done");
      }
    }
    EXPECT_GE(refused, 3);
  }
}

}  // namespace
