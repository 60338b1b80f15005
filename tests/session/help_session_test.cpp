// Help as the user asks for it from the command line, in both interfaces: the user's guide opens
// in the desktop's PDF viewer, and on a desktop without one the user is told so, with the
// guide's file, instead of seeing nothing at all.
#include <string>

#include "platform/services/desktop.h"
#include "session_steps.h"
#include "shell/program_dir.h"
#include "shell/shell_text.h"
#include "support/desktop_programs.h"

namespace {

using help_session = session_steps;

TEST_F(help_session, help_opens_the_guide_in_the_pdf_viewer_or_says_there_is_none) {
  using how = desktop_programs::how_;
  for (const char* gui : {"0", "1"})
    for (how h : {how::nothing, how::entry}) {
      const bool viewer = h != how::nothing;
      SCOPED_TRACE(std::string(*gui == '0' ? "ribbon" : "classic") + (viewer ? ", a viewer" : ", no viewer"));
      const desktop_programs desktop(h);
      start(gui);
      take_opened_documents_();
      messages();
      type_command("help");
      const std::vector<std::string> opened = take_opened_documents_();
      const std::vector<std::string> said = messages();
      if (viewer) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].find("help.pdf"), std::string::npos) << opened[0];
        EXPECT_TRUE(said.empty());
      } else {
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(said.size(), 1u) << "help showed nothing at all";
        EXPECT_EQ(said[0], lang_text_("message.nodocumentviewer", with_separator_(program_dir_()) + "help/help.pdf"));
      }
      quit();
    }
}

}  // namespace
