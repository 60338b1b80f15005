// A save refused for memory leaves nothing behind: no temporary file beside the target and no
// descriptor held, whichever allocation of the safe writer ran short. Each budget runs in a child
// process made short of memory (starve.h).
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "fixtures/starve.h"
#include "platform/core/file_io.h"
#include "support/open_files.h"
#include "support/temp_folder.h"

namespace {

TEST(writer_memory, a_save_refused_for_memory_leaves_no_file_and_no_descriptor) {
  temp_folder f("writer_memory");
  const std::string target = (f.dir / "plan.zaz").string();
  ASSERT_TRUE(save_file_atomic_(target, "old"));
  // Large enough to go to the file at once, so that the writer's own needs decide the outcome:
  // the names, the folder's look for stale temporaries, the buffer it keeps.
  const std::string data(size_t(5) << 20, 'n');
  const size_t budgets[] = {0, 64, 512, 4 << 10, 64 << 10, 512 << 10, (1 << 20) - 4096, 1 << 20, 8 << 20};
  int refused = 0, written = 0;
  for (const size_t budget : budgets) {
    SCOPED_TRACE(budget);
    ASSERT_TRUE(save_file_atomic_(target, "old"));
    const std::string report = in_child_([&]() -> std::string {
      const size_t held = open_descriptors_();
      std::string outcome;
      starve_(budget);
      try {
        outcome = save_file_atomic_(target, data) ? "written" : "failed";
      } catch (const std::bad_alloc&) {
        outcome = "refused";
      }
      feed_();
      if (open_descriptors_() != held) outcome += ", a descriptor left open";
      if (names_in_(f.dir) != std::vector<std::string>{"plan.zaz"}) outcome += ", a file left beside the target";
      return outcome;
    });
    if (report == "refused") {
      ++refused;
      EXPECT_EQ(read_file_bytes_(target), "old");
    } else {
      EXPECT_EQ(report, "written");
      ++written;
      EXPECT_TRUE(read_file_bytes_(target) == data);
    }
  }
  // The table reaches both sides: refusals at every step of the writer, and saves that went on.
  EXPECT_GE(refused, 5);
  EXPECT_GE(written, 1);
}

}  // namespace
