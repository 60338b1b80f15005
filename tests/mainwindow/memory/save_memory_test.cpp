// A user exports a large drawing as DXF on a machine short of memory: the export is refused with
// the one message for want of memory, not also as a file that cannot be saved, and the file that
// was there keeps its bytes.
#include <unistd.h>

#include "../probe_fixture.h"
#include "fixtures/starve.h"
#include "platform/core/file_io.h"
#include "platform/services/dialogs.h"
#include "shell/files.h"
#include "shell/language.h"

namespace {

// Less than the file's text needs, enough to tell the user.
constexpr size_t save_room_left = size_t(6) << 20;

std::string save_temp_path(const std::string& name) {
  return temp_folder_() + "/save_memory_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace

class save_memory : public probe_fixture {};

TEST_F(save_memory, an_export_short_of_memory_is_told_once) {
  for (const char* gui : {"0", "1"}) {
    SCOPED_TRACE(gui);
    open(gui);
    zaz_class_& e = *engine;
    for (int i = 0; i < 150000; ++i) e.add_line_(float(i) / 3, 0.125f, float(i), 7.75f);
    const std::string target = save_temp_path("plan.dxf"), earlier = "the file that was there";
    ASSERT_TRUE(save_file_atomic_(target, earlier));
    take_dialog_requests_();
    const flag16_ changed = e.file_change_();

    dialog_reply_ r;
    r.kind = dialog_kind_::save_file;
    r.text = target;
    r.filter_index = 2;  // DXF
    push_dialog_reply_(r);
    starve_(save_room_left, false);
    mdi->gocmd_("saveas");
    feed_();

    std::vector<std::string> told;
    for (const dialog_request_& d : take_dialog_requests_())
      if (d.kind == dialog_kind_::message_box) told.push_back(d.text);
    EXPECT_EQ(told, std::vector<std::string>{lang_text_("message.outofmemory")});
    EXPECT_TRUE(read_file_bytes_(target).value_or("") == earlier) << "the file that was there changed";
    EXPECT_EQ(e.file_change_(), changed);
    remove_file_(target);
    close();
  }
}
