// The files a drawing is written to, whatever their names: a name the file system takes is saved,
// exported and printed (the temporary file beside it must fit the same 255 bytes), a name it
// refuses fails with the system's reason, and what a killed print left beside its PDF is removed
// by the next print.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/services/printer.h"
#include "platform/window/event_loop.h"
#include "shell/files.h"
#include "support/open_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A name of `bytes` bytes ending in the extension, of `piece` repeated (a character of one or two
// bytes) and filled up with 'x'.
std::string name_of(size_t bytes, const std::string& piece, const std::string& extension) {
  std::string name;
  while (name.size() + piece.size() + extension.size() <= bytes) name += piece;
  name.append(bytes - extension.size() - name.size(), 'x');
  return name + extension;
}

bool is_pdf(const std::string& path) {
  const std::string bytes = read_file_bytes_(path).value_or("");
  return bytes.substr(0, 5) == "%PDF-" && bytes.find("%%EOF") != std::string::npos;
}

class print_file_names : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application_(); }
  void SetUp() override {
    e.file_new_(true_, "");
    for (int i = 0; i < 50; ++i) e.add_line_(float(i), 0, float(i * 3), 100);
  }
  temp_folder f{"file_names"};
  zaz_class_ e;
};

TEST_F(print_file_names, names_up_to_the_file_systems_limit_are_saved_exported_and_printed) {
  struct case_ {
    size_t bytes;
    const char* piece;
  };
  // 255 bytes is the most a name may have; "ż" is two bytes, so a cut may fall inside one.
  const case_ cases[] = {{200, "a"}, {240, "b"}, {255, "c"}, {255, "\xC5\xBC"}, {254, "\xC5\xBC"}};
  for (const case_& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes of " + c.piece);
    const std::string zaz = (f.dir / name_of(c.bytes, c.piece, ".zaz")).string();
    const std::string dxf = (f.dir / name_of(c.bytes, c.piece, ".dxf")).string();
    const std::string pdf = (f.dir / name_of(c.bytes, c.piece, ".pdf")).string();
    ASSERT_EQ(fs::path(pdf).filename().string().size(), c.bytes);
    // Twice each: once new, once over the file the first wrote.
    for (int round = 0; round < 2; ++round) {
      EXPECT_TRUE(is_set_(e.file_save_(zaz, 1, false_))) << e.file_save_error_();
      EXPECT_EQ(e.file_name_(), zaz);
      EXPECT_TRUE(is_set_(e.file_save_(dxf, 2, false_))) << e.file_save_error_();
      std::vector<std::string> told;
      e.message_function_([&](const std::string& key, const std::string& detail) { told.push_back(key + detail); });
      printer_ p;
      p.set_output_file_(pdf);
      e.printing_print_(false_, p);
      EXPECT_EQ(told, std::vector<std::string>{});
      e.message_function_(nullptr);
    }
    zaz_class_ back;
    EXPECT_TRUE(is_set_(back.file_open_(zaz)));
    EXPECT_EQ(read_file_bytes_(dxf).value_or("").substr(0, 12), "0\r\nSECTION\r\n");
    EXPECT_TRUE(is_pdf(pdf));
    // The three files and nothing beside them.
    EXPECT_EQ(names_in_(f.dir).size(), 3u);
    for (const std::string& p : {zaz, dxf, pdf}) remove_file_(p);
  }
}

// A failed save says why, in the system's words: a name too long, a folder missing.
TEST_F(print_file_names, a_save_that_fails_gives_its_reason) {
  struct case_ {
    std::string path;
    int error;
  };
  const case_ cases[] = {{(f.dir / name_of(256, "a", ".zaz")).string(), ENAMETOOLONG},
                         {(f.dir / "missing" / "plan.zaz").string(), ENOENT},
                         {(f.dir / name_of(256, "a", ".dxf")).string(), ENAMETOOLONG}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.path);
    const int32_t format = fs::path(c.path).extension() == ".dxf" ? 2 : 1;
    EXPECT_FALSE(is_set_(e.file_save_(c.path, format, false_)));
    EXPECT_EQ(e.file_save_error_(), std::strerror(c.error));
    EXPECT_TRUE(names_in_(f.dir).empty());
  }
  // A save that works leaves no reason behind.
  EXPECT_TRUE(is_set_(e.file_save_((f.dir / "plan.zaz").string(), 1, false_)));
  EXPECT_EQ(e.file_save_error_(), "");
}

// A print killed part-way leaves its hidden temporary file beside the PDF. The next start's
// clean-up removes it (it can tell the process is gone), and so does the next print to that file.
TEST_F(print_file_names, what_a_killed_print_left_is_removed_at_the_next_start_or_print) {
  for (int i = 0; i < 3000; ++i) e.add_circle_(float(i % 300), float(i % 200), 4);
  e.page_cx_(1, 4);
  for (const bool start : {true, false})
    for (const size_t bytes : {size_t(8), size_t(255)}) {
      SCOPED_TRACE(std::string(start ? "the next start, " : "the next print, ") + std::to_string(bytes) + " bytes");
      const std::string pdf = (f.dir / name_of(bytes, "k", ".pdf")).string();
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Says when the first sheet is printed, then waits to be killed.
        ::close(ready[0]);
        e.host.poll_every = {};
        e.break_function_([&] {
          const char c = 'p';
          if (::write(ready[1], &c, 1) == 1) {
          }
          for (;;) ::pause();
        });
        printer_ p;
        p.set_output_file_(pdf);
        e.printing_print_(false_, p);
        ::_exit(1);
      }
      ::close(ready[1]);
      char c = 0;
      const bool printing = ::read(ready[0], &c, 1) == 1;
      ::close(ready[0]);
      const std::vector<std::string> left_while_printing = names_in_(f.dir);
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(printing) << "the child did not begin to print";
      ASSERT_EQ(left_while_printing.size(), 1u);
      EXPECT_EQ(left_while_printing[0].front(), '.');
      EXPECT_FALSE(fs::exists(pdf));

      if (start) {
        remove_stale_temp_folders_();
        EXPECT_EQ(names_in_(f.dir), std::vector<std::string>{});
      } else {
        printer_ p;
        p.set_output_file_(pdf);
        e.printing_print_(false_, p);
        EXPECT_TRUE(is_pdf(pdf));
        EXPECT_EQ(names_in_(f.dir), std::vector<std::string>{fs::path(pdf).filename().string()});
        remove_file_(pdf);
      }
    }
}

}  // namespace
