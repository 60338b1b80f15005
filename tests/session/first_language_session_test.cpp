// The language of a first start: with none stored, the desktop's (its locale variables, which
// need not name an installed locale) chooses English for any language but Polish, and Polish for
// Polish, no locale and the C locale; a stored choice always wins. The interface options show
// the language in use and keep it when saved.
#include <cstdlib>
#include <optional>

#include "dialogs/options/guiopt.h"
#include "session_steps.h"
#include "ui/controls/button/button.h"
#include "ui/controls/combo/combo.h"

namespace {

constexpr const char* locale_vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

class first_language_session : public session_steps {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(locale_vars[i])) was[i] = v;
    session_steps::SetUp();
  }
  void TearDown() override {
    session_steps::TearDown();
    set_locale(
        {was[0] ? was[0]->c_str() : nullptr, was[1] ? was[1]->c_str() : nullptr, was[2] ? was[2]->c_str() : nullptr});
  }
  struct locale_ {
    const char* all;
    const char* messages;
    const char* lang;
  };
  static void set_locale(const locale_& l) {
    const char* values[] = {l.all, l.messages, l.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        ::setenv(locale_vars[i], values[i], 1);
      else
        ::unsetenv(locale_vars[i]);
    }
  }
  // The caption of the main menu's first title, as the first window shows it.
  std::string file_menu_caption() {
    xdocktb_& tb = *mdi->docktb();
    const int32_t id = tb.key2id_("FILE");
    for (int32_t i = 1; i <= tb.toolbars[1].slot_count; ++i)
      if (tb.slot_button_id_(1, i) == id) return tb.toolbars[1].slots[size_t(i)].text;
    return {};
  }
  static std::string text_in(const char* file, const char* key) {
    load_language_(file);
    return lang_text_(key);
  }
  std::optional<std::string> was[3];
};

TEST_F(first_language_session, the_first_start_speaks_the_desktops_language_unless_one_is_stored) {
  struct case_ {
    locale_ locale;
    const char* stored;  // null: nothing stored
    bool english;
  };
  const case_ cases[] = {
      {{nullptr, nullptr, "en_US.UTF-8"}, nullptr, true},
      {{nullptr, nullptr, "de_DE.UTF-8"}, nullptr, true},
      {{nullptr, nullptr, "fr_FR"}, nullptr, true},
      {{nullptr, nullptr, "pl_PL.UTF-8"}, nullptr, false},
      {{nullptr, nullptr, "C"}, nullptr, false},
      {{nullptr, nullptr, "POSIX"}, nullptr, false},
      {{nullptr, nullptr, "C.UTF-8"}, nullptr, false},
      {{nullptr, nullptr, nullptr}, nullptr, false},
      {{nullptr, nullptr, "en_US.UTF-8"}, "PL", false},
      {{nullptr, nullptr, "pl_PL.UTF-8"}, "EN", true},
      // The first variable set and not empty names the language.
      {{"", "de_DE.UTF-8", "pl_PL.UTF-8"}, nullptr, true},
      {{"pl_PL.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8"}, nullptr, false},
      {{nullptr, "pl_PL", "de_DE.UTF-8"}, nullptr, false},
  };
  const std::string file = text_in("program_en.lang", "tb.file"), plik = text_in("program_pl.lang", "tb.file");
  ASSERT_NE(file, plik);
  int n = 0;
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.locale.all ? c.locale.all : "-") + " " + (c.locale.messages ? c.locale.messages : "-") +
                 " " + (c.locale.lang ? c.locale.lang : "-") + " stored " + (c.stored ? c.stored : "-"));
    // A user who has never run the program: a settings store of their own.
    set_user_settings_folder_(dir + "user" + std::to_string(++n));
    if (c.stored) save_setting_("kalvinor.common", "GUI", "Lang", c.stored);
    set_locale(c.locale);
    start("1");
    EXPECT_EQ(file_menu_caption(), c.english ? file : plik);
    {
      // The interface options show the language in use, and saving them keeps it.
      OPT_ opt;
      opt.reload_();
      EXPECT_EQ(opt.lang_box().ListIndex(), c.english ? 1 : 0);
      opt.dialog().win().show_();
      // A manager may leave a window shown without a user's input inactive: brought forward.
      opt.dialog().win().activate_();
      wait_for_([&] { return active_window_() == &opt.dialog().win(); }, 3000);
      EXPECT_TRUE(click_where_it_is(*opt.save_button().win_(), {20, 10}));
      settle();
      EXPECT_FALSE(opt.dialog().win().visible_());
    }
    EXPECT_EQ(value_text_(get_setting_("kalvinor.common", "GUI", "Lang", "")), c.english ? "EN" : "PL");
    quit();
  }
}

}  // namespace
