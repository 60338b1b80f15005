// The file commands, quit and help, and a whole session typed on the command line.
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmd_fixture.h"
#include "platform/services/clipboard.h"
#include "platform/services/desktop.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "support/desktop_programs.h"
#include "ui/controls/textbox/textbox.h"

namespace {
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

TEST_F(cmd_fixture, saveas_dxf_writes_the_file_and_keeps_caption_and_changed_flag) {
  open_window();
  line(0, 0, 10, 4);
  const std::string caption = mdi->form().title_();
  answer_file(dialog_kind_::save_file, dir + "out.dxf", 2);
  EXPECT_TRUE(mdi->gocmd_("saveas"));
  EXPECT_NE(read_all(dir + "out.dxf").find("SECTION"), std::string::npos);
  EXPECT_EQ(mdi->form().title_(), caption);
  EXPECT_TRUE(is_set_(eng().file_change_()));
  EXPECT_TRUE(messages().empty());

  // The native format names the drawing and clears the flag.
  answer_file(dialog_kind_::save_file, dir + "out.zaz", 1);
  EXPECT_TRUE(mdi->gocmd_("saveas"));
  EXPECT_EQ(mdi->form().title_(), std::string(program_title_) + " - [out.zaz]");
  EXPECT_FALSE(is_set_(eng().file_change_()));

  // Opening the export shows all of it; the caption names it.
  eng().view_posx_(-500);
  answer_file(dialog_kind_::open_file, dir + "out.dxf");
  EXPECT_TRUE(mdi->gocmd_("open"));
  EXPECT_EQ(mdi->form().title_(), std::string(program_title_) + " - [out.dxf]");
  EXPECT_EQ(live_on_page(1), 1);
  EXPECT_NEAR(eng().view_posx_(), 5, 0.01);
  EXPECT_NEAR(eng().view_posy_(), 2, 0.01);
}

TEST_F(cmd_fixture, a_failed_save_says_so_and_keeps_caption_and_changed_flag) {
  open_window();
  line(0, 0, 10, 0);
  const std::string caption = mdi->form().title_();
  const std::string path = dir + "missing-folder/out.zaz";
  answer_file(dialog_kind_::save_file, path, 1);
  EXPECT_TRUE(mdi->gocmd_("save"));
  // The name, and why: the folder is not there.
  EXPECT_EQ(messages(),
            std::vector<std::string>{lang_text_("message.cantsavefile", path) + "\r\n" + std::strerror(ENOENT)});
  EXPECT_EQ(mdi->form().title_(), caption);
  EXPECT_TRUE(is_set_(eng().file_change_()));
  EXPECT_TRUE(mdi->form().enabled_());
}

TEST_F(cmd_fixture, new_and_open_replace_a_changed_drawing_only_when_its_save_completed) {
  open_window();
  line(0, 0, 10, 0);
  // Cancel, and Yes with the save dialog cancelled, keep the drawing; No replaces it.
  answer_box(answer_cancel_);
  EXPECT_TRUE(mdi->gocmd_("new"));
  EXPECT_EQ(live_on_page(1), 1);
  answer_box(answer_yes_);
  answer_file(dialog_kind_::save_file, "");
  EXPECT_TRUE(mdi->gocmd_("open"));
  EXPECT_EQ(live_on_page(1), 1);
  EXPECT_EQ(messages(), std::vector<std::string>(2, lang_text_("message.savefilequestion")));
  answer_box(answer_no_);
  EXPECT_TRUE(mdi->gocmd_("new"));
  EXPECT_EQ(live_on_page(1), 0);
  EXPECT_FALSE(is_set_(eng().file_change_()));
  EXPECT_EQ(mdi->form().title_(), program_title_);
  // An unchanged drawing is replaced without a question.
  messages();
  EXPECT_TRUE(mdi->gocmd_("new"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(cmd_fixture, a_broken_file_is_refused_with_a_message) {
  open_window();
  const std::string path = dir + "broken.zaz";
  std::ofstream(path, std::ios::binary) << "this is no drawing at all";
  answer_file(dialog_kind_::open_file, path);
  EXPECT_TRUE(mdi->gocmd_("open"));
  EXPECT_EQ(messages(), std::vector<std::string>{lang_text_("message.cantopenthisfile")});
  EXPECT_EQ(mdi->form().title_(), program_title_);
  EXPECT_EQ(eng().pages_count_(), 1);
}

// A binary DXF is no damaged file: the user is told that its form is not read, and nothing else.
TEST_F(cmd_fixture, a_binary_dxf_is_refused_with_its_own_message) {
  open_window();
  const std::string path = dir + "binary.dxf";
  std::ofstream(path, std::ios::binary) << std::string(
      "AutoCAD Binary DXF\r\n\x1a\0\0SECTION\0\x02"
      "ENTITIES\0",
      41);
  answer_file(dialog_kind_::open_file, path);
  EXPECT_TRUE(mdi->gocmd_("open"));
  EXPECT_EQ(messages(), std::vector<std::string>{lang_text_("message.binarydxf")});
}

// A DXF file of another program that holds kinds the import does not read, and an export of
// objects the DXF version cannot hold: each time the user is told once, in one warning, what
// was left out, by kind and count.
TEST_F(cmd_fixture, what_dxf_exchange_leaves_out_is_told_once_by_kind_and_count) {
  open_window();
  std::string body = "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n";
  for (int i = 0; i < 2; ++i) body += "0\nSPLINE\n10\n5\n20\n5\n";
  for (int i = 0; i < 3; ++i) body += "0\nHATCH\n10\n5\n20\n5\n";
  body += "0\nINSERT\n2\nTAG\n66\n1\n0\nATTRIB\n1\na\n0\nATTRIB\n1\nb\n0\nSEQEND\n";
  const std::string in = dir + "other.dxf";
  std::ofstream(in, std::ios::binary) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTAG\n0\nENDBLK\n0\nENDSEC\n"
                                      << "0\nSECTION\n2\nENTITIES\n"
                                      << body << "0\nENDSEC\n0\nEOF\n";
  auto told = [] {
    std::vector<dialog_request_> boxes;
    for (const dialog_request_& r : take_dialog_requests_())
      if (r.kind == dialog_kind_::message_box) boxes.push_back(r);
    return boxes;
  };
  answer_file(dialog_kind_::open_file, in);
  answer_box(answer_ok_);
  EXPECT_TRUE(mdi->gocmd_("open"));
  std::vector<dialog_request_> boxes = told();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].answered);
  EXPECT_EQ(boxes[0].style, box_ok_ + box_icon_warning_);
  EXPECT_EQ(boxes[0].text, lang_text_("message.importleftout") + "\r\nSPLINE: 2\r\nHATCH: 3\r\nATTRIB: 2");
  EXPECT_EQ(live_on_page(1), 2) << "the line and the insert";

  // Two hatches and a dimension go beside the line; the DXF version has no record for them.
  for (float x : {20.f, 40.f}) {
    eng().vertex_clear_();
    for (auto [dx, dy] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}}) eng().vertex_add_(x + dx, dy);
    ASSERT_GT(eng().add_hatch_(1, 1, 45, 0, color_none_, 0, 1, 1, 0), 0);
  }
  ASSERT_GT(eng().add_dimh_(1, 0, 0, 10, 0, 5, 5, 0, 0, 0, 1, 1, ""), 0);
  answer_file(dialog_kind_::save_file, dir + "out.dxf", 2);
  answer_box(answer_ok_);
  EXPECT_TRUE(mdi->gocmd_("saveas"));
  boxes = told();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].answered);
  EXPECT_EQ(boxes[0].style, box_ok_ + box_icon_warning_);
  EXPECT_EQ(boxes[0].text, lang_text_("message.exportleftout") + "\r\n" + lang_text_("message.leftout.hatch") +
                               ": 2\r\n" + lang_text_("message.leftout.dim") + ": 1");
  EXPECT_NE(read_all(dir + "out.dxf").find("LINE"), std::string::npos) << "the rest is written";

  // A file read whole, and an export written whole, say nothing.
  answer_file(dialog_kind_::open_file, dir + "out.dxf");
  EXPECT_TRUE(mdi->gocmd_("open"));
  answer_file(dialog_kind_::save_file, dir + "again.dxf", 2);
  EXPECT_TRUE(mdi->gocmd_("saveas"));
  EXPECT_TRUE(told().empty());
}

TEST_F(cmd_fixture, quit_asks_about_unsaved_changes_like_closing) {
  open_window();
  int unloads = 0;
  mdi->on_unload = [&] { ++unloads; };
  line(0, 0, 10, 0);
  answer_box(answer_cancel_);
  EXPECT_TRUE(mdi->gocmd_("quit"));
  EXPECT_EQ(unloads, 0);
  answer_box(answer_yes_);
  answer_file(dialog_kind_::save_file, "");
  EXPECT_TRUE(mdi->gocmd_("quit"));
  EXPECT_EQ(unloads, 0);
  EXPECT_EQ(messages().size(), 2u);
  answer_box(answer_no_);
  EXPECT_TRUE(mdi->gocmd_("quit"));
  EXPECT_EQ(unloads, 1);
}

TEST_F(cmd_fixture, help_opens_the_help_document_beside_the_program) {
  const desktop_programs desktop(desktop_programs::how_::entry);  // a PDF viewer is installed
  open_window();
  take_opened_documents_();
  EXPECT_TRUE(mdi->gocmd_("help"));
  const std::vector<std::string> opened = take_opened_documents_();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(opened[0])) << opened[0];
  EXPECT_EQ(std::filesystem::path(opened[0]).filename(), "help.pdf");
}

TEST_F(cmd_fixture, a_command_line_session_saves_and_reopens_its_objects_and_pages) {
  open_window();
  line(0, 0, 10, 0);
  line(0, 4, 10, 4);
  auto type = [&](const std::string& text) {
    mdi->cmd().text(text);
    int16_t enter = 13;
    mdi->cmd_KeyPress(enter);
    EXPECT_EQ(mdi->cmd().text(), "") << text;
  };
  type("selectall");
  type("copy");
  type("paste");
  EXPECT_EQ(live_on_page(1), 4);
  type("delete");
  EXPECT_EQ(live_on_page(1), 2);
  type("undo");
  EXPECT_EQ(live_on_page(1), 4);
  type("redo");
  EXPECT_EQ(live_on_page(1), 2);
  type("pageadd");
  type("2 3");
  EXPECT_EQ(eng().pages_count_(), 2);
  answer_file(dialog_kind_::save_file, dir + "session.zaz", 1);
  type("saveas");
  type("new");
  EXPECT_EQ(eng().pages_count_(), 1);
  EXPECT_EQ(live_on_page(1), 0);
  answer_file(dialog_kind_::open_file, dir + "session.zaz");
  type("open");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(mdi->form().title_(), std::string(program_title_) + " - [session.zaz]");
  ASSERT_EQ(eng().pages_count_(), 2);
  EXPECT_EQ(live_on_page(1), 2);
  EXPECT_EQ(live_on_page(2), 0);
  eng().page_active_(1);
  eng().select_all_();
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  eng().get_exarea_(x1, y1, x2, y2, true_);
  EXPECT_EQ(x1, 0.0f);
  EXPECT_EQ(y1, 0.0f);
  EXPECT_EQ(x2, 10.0f);
  EXPECT_EQ(y2, 4.0f);
}

// The temporary folder cannot take the clipboard's transfer file (a full disk; the file size
// limit stands in for it): the cut deletes nothing and makes no undo step, the user is told, and
// the clipboard keeps its text. With room again, the cut goes through and undo takes it back.
TEST_F(cmd_fixture, a_cut_whose_copy_cannot_be_written_deletes_nothing_and_says_so) {
  open_window();
  line(0, 0, 10, 0);
  line(0, 5, 10, 5);
  ASSERT_TRUE(mdi->gocmd_("selectall"));
  ASSERT_TRUE(clipboard_set_text_("earlier"));
  const int32_t steps = eng().states_count_();
  take_dialog_requests_();

  const auto was_signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit was{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit tight = was;
  tight.rlim_cur = 64;  // far below the transfer file of two lines
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool handled = mdi->gocmd_("cut");
  ::setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, was_signal);
  EXPECT_TRUE(handled);
  EXPECT_EQ(live_on_page(1), 2);
  EXPECT_EQ(eng().states_count_(), steps);
  const std::vector<std::string> told = messages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind(lang_text_("message.cantcopy"), 0), 0u) << told[0];
  EXPECT_EQ(clipboard_text_(), "earlier");

  EXPECT_TRUE(mdi->gocmd_("cut"));
  EXPECT_EQ(live_on_page(1), 0);
  EXPECT_NE(clipboard_text_(), "earlier");
  EXPECT_TRUE(mdi->gocmd_("undo"));
  EXPECT_EQ(live_on_page(1), 2);
  EXPECT_TRUE(messages().empty());
}
