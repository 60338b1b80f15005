// The DXF export short of memory is refused whole: the file it would replace keeps its bytes, the
// drawing saved afterwards is the one saved before, and the user is told once. The export runs in
// a child process made short of memory (starve.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/zaz_class.h"
#include "fixtures/starve.h"
#include "platform/core/file_io.h"
#include "shell/files.h"

namespace {

// The file's text would need more than this; telling the user and saving the drawing need less.
constexpr size_t room_left = size_t(6) << 20;

std::string temp_path(const std::string& name) {
  return temp_folder_() + "/dxf_memory_" + std::to_string(::getpid()) + "_" + name;
}

std::string bytes_of(const std::string& path) { return read_file_bytes_(path).value_or("<unreadable>"); }

TEST(DxfExportMemory, RefusedWholeLeavingTheFileAndTheDrawing) {
  zaz_class_ e;
  e.file_new_(true_, "");
  for (int i = 0; i < 150000; ++i) e.add_line_(float(i) / 3, 0.125f, float(i), 7.75f);
  for (int i = 0; i < 2000; ++i) e.add_text_("Note " + std::to_string(i), 1, float(i), 20, 2.5f, 1, 0);
  const std::string target = temp_path("target.dxf"), before = temp_path("before.zaz"), after = temp_path("after.zaz");
  const std::string earlier = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
  ASSERT_TRUE(save_file_atomic_(target, earlier));
  ASSERT_TRUE(e.file_save_(before, 1, false_));

  const std::string report = in_child_([&]() -> std::string {
    std::vector<std::string> told;
    e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
    starve_(room_left);
    bool written = false;
    try {
      written = e.export_dxf_(target);
    } catch (const std::bad_alloc&) {
      return "bad_alloc reached the caller";
    }
    std::string bad;
    if (written) bad += "reported as written; ";
    if (told != std::vector<std::string>{"message.outofmemory"}) bad += "not told once of the memory; ";
    if (!is_set_(e.memory_refused_())) bad += "not refused; ";
    if (is_set_(e.file_change_())) bad += "marked as changed; ";
    // The drawing saves while memory is still short.
    if (!is_set_(e.file_save_(after, 1, false_))) bad += "no save afterwards; ";
    return bad;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(bytes_of(target), earlier);
  EXPECT_TRUE(bytes_of(after) == bytes_of(before)) << "the drawing saved afterwards differs";
  // With memory the same drawing is exported.
  EXPECT_TRUE(e.export_dxf_(target));
  EXPECT_NE(bytes_of(target), earlier);
  for (const std::string& p : {target, before, after}) remove_file_(p);
}

}  // namespace
