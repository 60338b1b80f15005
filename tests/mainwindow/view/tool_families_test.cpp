// Every row of the tool table reaches a handler of its family: a user's press and move in the
// view with the tool current does what that tool does first.
#include "draw_fixture.h"
#include "mainwindow/tools/tool_table.h"

using tool_families = draw_fixture;

namespace {
// What a press can leave behind, to tell whether any handler took it.
struct family_probe_rec {
  int32_t step, records, states, refs;
  float x, y, zoom;
  size_t selected;
  bool operator==(const family_probe_rec&) const = default;
};
}  // namespace

TEST_F(tool_families, every_tool_row_takes_a_press_in_the_view) {
  // A name without a row takes nothing: the probe tells a handled press from none.
  std::vector<std::string> names{"NO.TOOL"};
  for (const tool_code_rec_& r : tool_table_()) names.push_back(r.tool);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    // A line under the press, a circle beside it and a block to place: something for every tool.
    e().select_record_(line(0, 50, 10, 50), true_);
    host->state.block_to_insert_ = e().block_create_("B", 0, 50, false_);
    ASSERT_GE(host->state.block_to_insert_, 1);
    e().select_clear_();
    line(0, 0, 40, 0);
    e().add_circle_(0, 30, 10);
    host->ref_(false_, false_);
    tool(name);
    const auto probe = [&] {
      return family_probe_rec{ds().tool_step_,  e().records_(),   e().state_active_(), host->refs,
                              e().view_posx_(), e().view_posy_(), e().view_zoom_(),    selection().size()};
    };
    const family_probe_rec before = probe();
    const auto p = px(20, 0), q = px(30, 10);
    move_px(p.x, p.y);
    down_px(p.x, p.y);
    move_px(q.x, q.y, 1);
    const bool took = !(probe() == before) || !messages().empty();
    up_px(q.x, q.y);
    EXPECT_EQ(took, name != "NO.TOOL");
  }
}
