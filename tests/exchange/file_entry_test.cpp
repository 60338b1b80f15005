// Opening and saving reach the exchange code: file_save_ with the DXF format writes a file that
// file_open_ recognises and imports; GrafZAZ drawings open the same way; a broken one changes nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "engine/zaz_class.h"
#include "exchange_fixture.h"
#include "platform/core/file_io.h"

TEST(file_entry, dxf_saved_and_opened_through_the_file_operations) {
  zaz_class_ out;
  out.file_new_(true_, "");
  ASSERT_GT(out.add_line_(1, 2, 30, 40), 0);
  ASSERT_GT(out.add_circle_(50, 50, 5), 0);
  const std::string path = temp_folder_() + "entry.dxf";
  ASSERT_EQ(out.file_save_(path, 2, false_), true_);

  zaz_class_ in;
  in.file_new_(true_, "");
  in.add_line_(0, 0, 1, 1);
  ASSERT_EQ(in.file_type_(path), 2);
  ASSERT_EQ(in.file_open_(path), true_);
  EXPECT_EQ(live_objects_(in, 2), 1);
  EXPECT_EQ(live_objects_(in, 7), 1);
  EXPECT_EQ(in.file_name_(), "") << "an imported drawing stays untitled";
  EXPECT_EQ(in.file_change_(), false_);
}

TEST(file_entry, grafzaz_opens_and_a_broken_one_leaves_the_drawing) {
  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(0, 0, 1, 1);
  const std::string broken = write_temp_("broken.gca", "GrafZAZ 2.0\r\nWARSTWY 99999\r\n");
  EXPECT_EQ(e.file_open_(broken), false_);
  EXPECT_EQ(live_objects_(e, 2), 1);

  const std::string good =
      write_temp_("good.gca", "GrafZAZ 2.0\r\nWARSTWY 1\r\n1 0 1 Walls\r\n8 0 1 0 0 0 0 0 0\r\n0\r\n0\r\n3\r\n4\r\n");
  ASSERT_EQ(e.file_type_(good), 4);
  ASSERT_EQ(e.file_open_(good), true_);
  EXPECT_EQ(live_objects_(e, 2), 1);
  EXPECT_EQ(e.layer_title_(1), "Walls");
}

// Hostile DXF files opened over a drawing that has a name and unsaved changes. A refused file
// leaves the drawing, its name and its changed flag as they were; a file cut short is taken
// as far as it goes and says so; none waits on what it names.
TEST(file_entry, hostile_dxf_files_leave_the_drawing_or_say_they_ended_early) {
  namespace fs = std::filesystem;
  const std::string dir = temp_folder_() + "hostile_dxf/";
  fs::create_directories(dir);
  const std::string line = "0\nLINE\n8\n0\n10\n1\n20\n1\n11\n2\n21\n2\n";
  const std::string entities = "0\nSECTION\n2\nENTITIES\n" + line;
  enum class outcome_ { refused, ended_early, whole };
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    outcome_ outcome;
    int32_t lines;  // lines taken in
  } cases[] = {
      {"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, outcome_::refused, 0},
      {"device link", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, outcome_::refused, 0},
      {"folder", [](const std::string& p) { fs::create_directory(p); }, outcome_::refused, 0},
      {"end before any section", [&](const std::string& p) { std::ofstream(p) << "0\nEOF\n" + entities; },
       outcome_::refused, 0},
      {"cut inside entities", [&](const std::string& p) { std::ofstream(p) << entities + line.substr(0, 20); },
       outcome_::ended_early, 2},
      {"cut after the header",
       [](const std::string& p) { std::ofstream(p) << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"; },
       outcome_::ended_early, 0},
      {"absurd vertex count",
       [&](const std::string& p) {
         std::ofstream(p) << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2000000000\n10\n0\n20\n0\n10\n5\n20\n5\n" +
                                 line + "0\nENDSEC\n0\nEOF\n";
       },
       outcome_::whole, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + c.name + ".dxf";
    c.make(path);
    zaz_class_ e;
    e.file_new_(true_, "");
    const std::string named = dir + "named.zaz";
    ASSERT_EQ(e.file_save_(named, 1, false_), true_);
    e.state_begin_();
    e.add_line_(0, 0, 1, 1);
    e.add_circle_(5, 5, 1);
    e.state_save_("drawn");
    ASSERT_EQ(e.file_change_(), true_);
    auto opened = std::async(std::launch::async, [&] { return e.file_open_(path); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the open waits";
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      opened.wait();
      continue;
    }
    const flag16_ ok = opened.get();
    if (c.outcome == outcome_::refused) {
      EXPECT_EQ(ok, false_);
      EXPECT_EQ(live_objects_(e, 2), 1);
      EXPECT_EQ(live_objects_(e, 7), 1);
      EXPECT_EQ(e.file_name_(), named);
      EXPECT_EQ(e.file_change_(), true_);
    } else {
      EXPECT_EQ(ok, true_);
      EXPECT_EQ(live_objects_(e, 2), c.lines);
      EXPECT_EQ(live_objects_(e, 7), 0);
      EXPECT_EQ(e.file_name_(), "");
      EXPECT_EQ(e.file_change_(), false_);
    }
    EXPECT_EQ(e.import_ended_early_(), c.outcome == outcome_::ended_early);
  }
  fs::remove_all(dir);
}

// A long import or export stops when the host asks (let in at every step, it stops at the
// hundredth): the open drawing, and a file an export would replace, stay as they were.
TEST(file_entry, stopped_dxf_import_and_export_change_nothing) {
  std::string big = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 200000; ++i)
    big += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n1\n11\n" + std::to_string(i + 1) + "\n21\n2\n";
  big += "0\nENDSEC\n0\nEOF\n";
  const std::string path = write_temp_("stop_import.dxf", big);
  const std::string old_export = write_temp_("stop_export.dxf", "old");
  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(0, 0, 1, 1);
  for (int i = 0; i < 200000; ++i) e.add_circle_(float(i), 0, 1);
  int32_t breaks = 0;
  e.host.poll_every = std::chrono::milliseconds(0);
  e.break_function_([&] {
    if (++breaks == 100) e.work_stop_();
  });
  EXPECT_EQ(e.file_open_(path), false_);
  EXPECT_EQ(e.work_end_(), work_stopped_);
  EXPECT_EQ(breaks, 100);
  EXPECT_EQ(live_objects_(e, 2), 1);
  EXPECT_EQ(live_objects_(e, 7), 200000);

  breaks = 0;
  EXPECT_EQ(e.file_save_(old_export, 2, false_), false_);
  EXPECT_EQ(e.work_end_(), work_stopped_);
  EXPECT_EQ(breaks, 100);
  EXPECT_EQ(read_file_bytes_(old_export).value_or(""), "old");
}
