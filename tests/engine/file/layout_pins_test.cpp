// The drawing file's layout held to the format's tables: a file written out field by field in
// the test reads into the fields the tables name, along every way an open reads records, and the
// program's writer gives exactly those bytes. Writing and reading that agree with each other are
// not enough: two fields exchanged in both would open every existing drawing wrongly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "platform/core/arriving_bytes.h"
#include "stored_layout.h"

namespace {

// Every way an open reads a file's records: one by one, checked in parts and laid down side by
// side on one thread and on several, and while the file arrives in pieces.
struct read_way {
  const char* name;
  std::function<bool(std::string_view, std::unique_ptr<zaz_class_>&)> read;
};

std::vector<read_way> read_ways() {
  auto whole = [](size_t checked_first, int32_t threads) {
    return [=](std::string_view bytes, std::unique_ptr<zaz_class_>& e) {
      e = std::make_unique<zaz_class_>();
      e->file.checked_first_bytes = checked_first;
      e->file.open_threads = threads;
      return e->read_drawing_bytes_(bytes, nullptr);
    };
  };
  auto arriving = [](std::string_view bytes, std::unique_ptr<zaz_class_>& e) {
    zaz_class_ opener;
    opener.file.checked_first_bytes = 0;
    opener.file.open_threads = 3;
    arriving_bytes_ a(
        bytes.size(), 61,
        [&](char* dst, size_t at, size_t end) {
          std::memcpy(dst + at, bytes.data() + at, end - at);
          return end;
        },
        bytes.size() / 2);
    return opener.read_arriving_drawing_(a, nullptr, e);
  };
  return {{"one by one", whole(SIZE_MAX, 1)},
          {"side by side on one thread", whole(0, 1)},
          {"side by side on three threads", whole(0, 3)},
          {"arriving in pieces", arriving}};
}

class layout_pins : public ::testing::Test {
 protected:
  void SetUp() override { layout::every_field_drawing(model, values); }
  layout::distinct_ values;
  zaz_class_ model;
};

TEST_F(layout_pins, the_writer_lays_every_field_where_the_format_puts_it) {
  const layout::bytes_ want = layout::drawing_file(model, 2);
  EXPECT_EQ(want.differs(model.drawing_file_bytes_()), "");
}

TEST_F(layout_pins, every_field_of_a_version_2_file_reads_into_its_own_place) {
  const std::string file = layout::drawing_file(model, 2).data();
  layout::clear_selection(model);  // a drawing opens with nothing selected
  const layout::bytes_ want = layout::drawing_file(model, 2);
  for (const read_way& way : read_ways()) {
    std::unique_ptr<zaz_class_> read;
    ASSERT_TRUE(way.read(file, read)) << way.name;
    EXPECT_EQ(want.differs(layout::drawing_file(*read, 2).data()), "") << way.name;
    EXPECT_EQ(read->records_(), model.records_()) << way.name;
  }
}

// A version-1 file has no reserved page text, no folders and no folder in its block entries;
// everything else lies as in version 2.
TEST_F(layout_pins, every_field_of_a_version_1_file_reads_into_its_own_place) {
  const std::string file = layout::drawing_file(model, 1).data();
  layout::clear_selection(model);
  const layout::bytes_ want = layout::drawing_file(model, 1);
  for (const read_way& way : read_ways()) {
    std::unique_ptr<zaz_class_> read;
    ASSERT_TRUE(way.read(file, read)) << way.name;
    EXPECT_EQ(want.differs(layout::drawing_file(*read, 1).data()), "") << way.name;
    for (size_t p = 1; p < read->pages.pages.size(); ++p) EXPECT_EQ(read->pages.pages[p].reserved, "") << way.name;
    const library_state_& lib = link_library_(*read);
    EXPECT_EQ(lib.dir_count(), 0) << way.name;
    for (int32_t b = 1; b <= lib.block_count(); ++b) EXPECT_EQ(lib.blocks[size_t(b)].folder, 0) << way.name;
  }
}

}  // namespace
