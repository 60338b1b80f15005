/*
 * Checks how settings are saved and read back through two stores: fixed 384-byte records in
 * settings.dat when portable_mode_ is set, and .ini files in the user folder otherwise. Mode and
 * open file are process-wide state, so a test sets portable_mode_ first, then opens the settings
 * file, and closes it before replacing it on disk. Later tests put pipes, folders, links and
 * damaged files where a store should be, expecting defaults from reads and either a refused save
 * or a fresh store. The last ones run the whole start and the value conversions.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "app/startup.h"
#include "shell_fixture.h"

namespace {

// Starts each test in portable mode with a settings file already open. Tests that must put
// something else in the place of settings.dat derive from shell_fixture directly, because this
// SetUp opens the file before the test body runs.
class portable_settings : public shell_fixture {
 protected:
  void SetUp() override {
    shell_fixture::SetUp();
    // The marker has to exist before is_portable_ looks for it, and the mode has to be set before
    // the open.
    write("mobile", "");
    portable_mode_ = is_portable_();
    open_settings_file_();
  }
  // Key and value fields of record n, padding included.
  std::string key_field(int n) { return read("settings.dat").substr((n - 1) * 384, 128); }
  // Records count from 1: record 2 starts at byte 384 and its value at 512. substr throws if the
  // file ends before the start asked for.
  std::string value_field(int n) { return read("settings.dat").substr((n - 1) * 384 + 128, 256); }
};

// resize also cuts, so a string longer than width would lose its end.
std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

TEST_F(portable_settings, RoundTripsIntoFixedRecords) {
  ASSERT_EQ(portable_mode_, true_);
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("PL"));
  EXPECT_EQ(read("settings.dat").size(), 0u);

  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", "EN"));
  EXPECT_EQ(read("settings.dat").size(), 384u);
  // The key is program, section and name joined by backslashes and lower-cased; "GUI" and "Lang"
  // were passed in mixed case.
  EXPECT_EQ(key_field(1), padded("kalvinor.common\\gui\\lang", 128));
  EXPECT_EQ(value_field(1), padded("EN", 256));
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("EN"));

  // Rewritten in place; a new key is appended.
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", "PL"));
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Skin", "2"));
  // Three saves but two keys, so two records: 2 * 384 = 768.
  EXPECT_EQ(read("settings.dat").size(), 768u);
  EXPECT_EQ(find_setting_record_("kalvinor.common\\gui\\lang"), 1);
  // Lookup ignores case and the trailing blank, and answers the record's number counted from 1.
  EXPECT_EQ(find_setting_record_("KALVINOR.COMMON\\GUI\\SKIN "), 2);
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("PL"));
}

// A stored setting is told from one left at its default, an empty value included: the language
// of a first start depends on it.
TEST_F(portable_settings, a_stored_setting_is_told_from_its_default) {
  EXPECT_FALSE(setting_stored_(setting_gui_lang_));
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Skin", "2"));
  EXPECT_FALSE(setting_stored_(setting_gui_lang_));
  // An empty value still takes a record, so "stored" cannot be judged by comparing the value with
  // "" or with the default.
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", ""));
  EXPECT_TRUE(setting_stored_(setting_gui_lang_));
  // The portable file is closed while its mode is still on; from here the same setting is asked of
  // the user store, which the fixture left empty.
  close_settings_file_();
  portable_mode_ = false_;
  EXPECT_FALSE(setting_stored_(setting_gui_lang_));  // the per-user store holds none
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", "PL"));
  EXPECT_TRUE(setting_stored_(setting_gui_lang_));
}

TEST_F(portable_settings, AbsentSettingGivesDefaultOfItsOwnType) {
  // The default comes back as the number 3, whereas a stored value comes back as text, as "12750"
  // does in the next test.
  EXPECT_EQ(get_setting_(setting_gui_skin_), value_::of(3));
  EXPECT_EQ(get_setting_(setting_template_), value_::of(""));
  EXPECT_EQ(get_setting_("kalvinor.zaz", "windows\\exlayers", "left", 0), value_::of(0));
  EXPECT_EQ(get_setting_("kalvinor.zaz", "default", "template", "none"), value_::of("none"));
}

TEST_F(portable_settings, NamesAreTrimmedAndLowerCasedValuesTrimmed) {
  ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows\\mdi", "width", "  12750  "));
  // Names are normalised on lookup as on saving, so stray blanks and capitals still reach the
  // record. The numeric default does not turn the stored text into a number.
  EXPECT_EQ(get_setting_(" Kalvinor.ZAZ", "windows\\MDI ", " width", value_::of(0)), value_::of("12750"));
}

TEST_F(portable_settings, KeysMatchWholeNotByPrefix) {
  struct keys {
    const char* first;
    const char* second;
  };
  // Both orders are needed: with "template" stored first, a prefix comparison would wrongly find
  // it for "temp", while the other order catches a comparison cut to the stored key's length.
  for (keys k : {keys{"template", "temp"}, keys{"temp", "template"}}) {
    SCOPED_TRACE(std::string(k.first) + " then " + k.second);
    // Each round needs an empty file, and the old one must be closed before it is removed, or the
    // next save could go to the deleted file.
    close_settings_file_();
    std::filesystem::remove(dir + "settings.dat");
    open_settings_file_();
    ASSERT_TRUE(save_setting_("kalvinor.zaz", "default", k.first, "one"));
    // The second key is not saved yet, so anything but "none" means the first key's record was
    // taken for it.
    EXPECT_EQ(get_setting_("kalvinor.zaz", "default", k.second, value_::of("none")), value_::of("none"));
    ASSERT_TRUE(save_setting_("kalvinor.zaz", "default", k.second, "two"));
    EXPECT_EQ(read("settings.dat").size(), 768u);
    EXPECT_EQ(get_setting_("kalvinor.zaz", "default", k.first, value_::of("")), value_::of("one"));
    EXPECT_EQ(get_setting_("kalvinor.zaz", "default", k.second, value_::of("")), value_::of("two"));
  }
}

TEST_F(portable_settings, LongValuesAreCutAndTextIsOneBytePerCharacter) {
  std::string long_value(300, 'x');
  ASSERT_TRUE(save_setting_("kalvinor.zaz", "default", "template", long_value));
  // 300 characters do not spill into a second record; the value field keeps the first 256.
  EXPECT_EQ(read("settings.dat").size(), 384u);
  EXPECT_EQ(get_setting_(setting_template_), value_::of(long_value.substr(0, 256)));

  ASSERT_TRUE(save_setting_("kalvinor.zaz", "default", "template", "Żółć.zaz"));
  // The four Polish letters are stored as single Windows-1250 bytes, so the name fills 8 bytes
  // where UTF-8 would need 12. Reading turns them back into the original text.
  EXPECT_EQ(value_field(1).substr(0, 8), "\xAF\xF3\xB3\xE6.zaz");
  EXPECT_EQ(get_setting_(setting_template_), value_::of("Żółć.zaz"));
}

TEST_F(portable_settings, TornLastRecordIsReplacedByTheNextNewKey) {
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", "EN"));
  close_settings_file_();
  // One whole record, then a full key with a single value byte: 384 + 128 + 1 = 513 bytes.
  std::string torn = read("settings.dat") + padded("kalvinor.common\\gui\\skin", 128) + "1";
  write("settings.dat", torn);
  open_settings_file_();
  // The torn record is not read although its key is complete, so the default 3 is given and not
  // the "1" that follows the key.
  EXPECT_EQ(get_setting_(setting_gui_skin_), value_::of(3));
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Type", "0"));
  // The new record starts at byte 384, over the torn one. Appending at the end of the file would
  // have given 513 + 384 = 897 bytes.
  EXPECT_EQ(read("settings.dat").size(), 768u);
  EXPECT_EQ(get_setting_(setting_gui_type_), value_::of("0"));
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("EN"));
}

TEST_F(shell_fixture, UnreadableSettingsFileFallsBackToDefaults) {
  write("mobile", "");
  // A folder in the place of settings.dat cannot be opened as a records file, whatever rights the
  // test runs with.
  std::filesystem::create_directory(dir + "settings.dat");
  portable_mode_ = is_portable_();
  open_settings_file_();
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("PL"));
  EXPECT_FALSE(save_setting_("kalvinor.common", "GUI", "Lang", "EN"));
  // The refused save leaves no trace in memory either: the default is still answered.
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("PL"));
}

// The portable records file: a pipe in its place is never opened (so the start cannot wait on
// it), and one beyond the size any store of ours reaches is set aside and begun afresh.
TEST_F(shell_fixture, HostilePortableSettingsFile) {
  namespace fs = std::filesystem;
  const std::string path = dir + "settings.dat";
  const struct {
    const char* name;
    std::function<void()> make;
    bool usable;  // a fresh file is made and takes saves
  } cases[] = {
      {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
      {"absurd size",
       [&] {
         write("settings.dat", "");
         // One record beyond the limit. Growing the file by resize writes no data, so the case
         // stays quick and takes little disk space.
         fs::resize_file(path, settings_max_bytes_ + settings_record_size_);  // sparse
       },
       true},
  };
  write("mobile", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    close_settings_file_();
    fs::remove(path);
    // A copy set aside by an earlier case would otherwise still be there and blur this one's
    // result.
    fs::remove(path + ".bad");
    c.make();
    portable_mode_ = is_portable_();
    // Opening a pipe for reading blocks until a writer comes, so the open runs on its own thread,
    // where a wait shows as a timeout and not as a hung test run.
    auto opened = std::async(std::launch::async, [] { open_settings_file_(); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the open waits";
      // Opening the write end releases a reader stuck in open, so the wait below can finish.
      // O_NONBLOCK makes this open fail at once when no reader is there.
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      opened.wait();
      continue;
    }
    EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("PL"));
    EXPECT_EQ(save_setting_("kalvinor.common", "GUI", "Lang", "EN"), c.usable);
    if (c.usable) {
      // Exactly one record: the save went to a new file, not to the oversized one.
      EXPECT_EQ(fs::file_size(path), uint64_t(settings_record_size_));
      EXPECT_EQ(take_set_aside_settings_(), std::vector<std::string>{path + ".bad"});
    } else {
      // The pipe is still a pipe, so the refused save did not put a regular file in its place.
      EXPECT_EQ(fs::status(path).type(), fs::file_type::fifo);
    }
  }
}

TEST_F(shell_fixture, EmptyNamesFailCleanlyInBothStores) {
  for (flag16_ mode : {false_, true_}) {
    // The mode is set by hand and not taken from the marker, so both stores meet the same calls.
    portable_mode_ = mode;
    write("mobile", "");
    open_settings_file_();
    // A section made only of blanks counts as empty, and the save is refused.
    EXPECT_FALSE(save_setting_("kalvinor.zaz", "  ", "width", "1"));
    EXPECT_EQ(get_setting_("", "default", "template", value_::of(7)), value_::of(7));
    close_settings_file_();
  }
}

TEST_F(shell_fixture, UserStoreRoundTripsUntrimmedText) {
  ASSERT_EQ(portable_mode_, false_);
  // Expected as the text "3" here, while the portable tests expect the number 3 for the same
  // setting.
  EXPECT_EQ(get_setting_(setting_gui_skin_), value_::of("3"));
  // Texts that an INI format could bend: outer blanks, a comma, letters beyond ASCII, "=" and ";",
  // nothing at all, and a leading "@". Each overwrites the one before, so "@Variant(x)" is what
  // remains for the last check of the test.
  for (std::string v : {" EN ", "a, b", "Żółć", "x=y;z", "", "@Variant(x)"}) {
    ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows\\MDI", "left", v));
    EXPECT_EQ(get_setting_(" KALVINOR.zaz", "Windows\\mdi", "LEFT ", value_::of(0)), value_::of(v));
  }
  // Sections and keys are kept apart however they are named.
  ASSERT_TRUE(save_setting_("kalvinor.zaz", "General", "x", "g"));
  // Key "mdi" in section "windows" sits beside section "windows\mdi"; joining the names carelessly
  // could let one hide the other.
  ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows", "mdi", "w"));
  EXPECT_EQ(get_setting_("kalvinor.zaz", "general", "x", value_::of("")), value_::of("g"));
  EXPECT_EQ(get_setting_("kalvinor.zaz", "windows", "mdi", value_::of("")), value_::of("w"));
  EXPECT_EQ(get_setting_("kalvinor.zaz", "windows\\mdi", "left", value_::of("")), value_::of("@Variant(x)"));
}

TEST_F(shell_fixture, UnreadableUserStoreFallsBackToDefaults) {
  std::filesystem::create_directories(dir + "user/kalvinor.common.ini");
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("PL"));
  EXPECT_FALSE(save_setting_("kalvinor.common", "GUI", "Lang", "EN"));
}

// What may stand where the per-user store should be: each is read without waiting, never
// written through, and reported as a failed save; a store that cannot be parsed is set aside
// and a fresh one begun.
TEST_F(shell_fixture, HostileUserStoresNeitherHangNorTakeWrites) {
  namespace fs = std::filesystem;
  const std::string store = dir + "user/kalvinor.common.ini";
  const std::string aside = store + ".bad";
  std::string big = "[gui]\nlang=EN\n;";
  // The padding continues the comment begun by ";", so the content is well formed and only its
  // size, one byte over the limit, is wrong.
  big.resize(size_t(max_user_settings_bytes_) + 1, 'x');
  enum class outcome_ { refused, set_aside };
  // The NUL case gives its length, 14, explicitly, since a string built from the bare literal
  // would end at the NUL byte.
  const struct {
    const char* name;
    std::function<void()> make;
    outcome_ outcome;
  } cases[] = {
      {"pipe", [&] { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); }, outcome_::refused},
      {"device link", [&] { fs::create_symlink("/dev/null", store); }, outcome_::refused},
      {"folder", [&] { fs::create_directory(store); }, outcome_::refused},
      {"link loop", [&] { fs::create_symlink(store, store); }, outcome_::refused},
      {"unclosed section", [&] { write("user/kalvinor.common.ini", "[gui\nlang=EN\n"); }, outcome_::set_aside},
      {"line without value", [&] { write("user/kalvinor.common.ini", "[gui]\nlang EN\n"); }, outcome_::set_aside},
      {"NUL byte", [&] { write("user/kalvinor.common.ini", std::string("[gui]\nlang=E\0N\n", 14)); },
       outcome_::set_aside},
      {"absurd size", [&] { write("user/kalvinor.common.ini", big); }, outcome_::set_aside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the whole folder also clears a ".bad" copy, and frees the name: mkfifo and
    // create_symlink fail on one that exists.
    fs::remove_all(dir + "user");
    fs::create_directories(dir + "user");
    c.make();
    // symlink_status looks at the link itself; status would follow it to the device, or fail on
    // the loop.
    const fs::file_status before = fs::symlink_status(store);
    // Inside the loop this name hides the fixture's read().
    auto read = std::async(std::launch::async, [] { return get_setting_(setting_gui_lang_); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits";
      const int fd = ::open(store.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      read.wait();
      continue;
    }
    EXPECT_EQ(read.get(), value_::of("PL"));  // the default
    const bool saved = save_setting_("kalvinor.common", "GUI", "Lang", "EN");
    if (c.outcome == outcome_::refused) {
      EXPECT_FALSE(saved);
      // A save that replaced the entry with a regular file would show here as a changed type.
      EXPECT_EQ(fs::symlink_status(store).type(), before.type());
      EXPECT_TRUE(take_set_aside_settings_().empty());
    } else {
      EXPECT_TRUE(saved);
      EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("EN"));
      EXPECT_EQ(take_set_aside_settings_(), std::vector<std::string>{aside});
      EXPECT_TRUE(fs::is_regular_file(aside));
    }
  }
}

// A save goes to the file behind a symbolic link, which stays a link; a save that cannot be
// written in full (a file-size limit stands in for a full disk) is reported and leaves the
// old store whole, with no temporary file beside it.
TEST_F(shell_fixture, UserStoreSavesThroughLinksAndReportsAFullDisk) {
  namespace fs = std::filesystem;
  fs::create_directories(dir + "user");
  write("elsewhere/real.ini", "[gui]\nlang=DE\n");
  fs::create_symlink(dir + "elsewhere/real.ini", dir + "user/kalvinor.common.ini");
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("DE"));
  ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", "EN"));
  EXPECT_TRUE(fs::is_symlink(dir + "user/kalvinor.common.ini"));
  EXPECT_EQ(get_setting_(setting_gui_lang_), value_::of("EN"));
  const std::string old = read("elsewhere/real.ini");
  EXPECT_NE(old.find("lang=EN"), std::string::npos);

  ::signal(SIGXFSZ, SIG_IGN);
  // Passing the file-size limit raises SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write fails with an error instead.
  rlimit saved_limit{};
  ::getrlimit(RLIMIT_FSIZE, &saved_limit);
  rlimit small = saved_limit;
  // Eight bytes of room cannot hold a 200-character value. Only the soft limit is lowered, so it
  // can be raised again.
  small.rlim_cur = rlim_t(old.size() + 8);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and the limit put back before any check, so the test's own output is not
  // written under it.
  const bool saved = save_setting_("kalvinor.common", "GUI", "Skin", std::string(200, 's'));
  ::setrlimit(RLIMIT_FSIZE, &saved_limit);
  EXPECT_FALSE(saved);
  EXPECT_EQ(read("elsewhere/real.ini"), old);
  // The one entry is real.ini itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "elsewhere"), fs::directory_iterator()), 1);
}

TEST_F(shell_fixture, StartPicksStoreAndLanguage) {
  // Both files define the same key, so the text found for it tells which one was loaded.
  write("program_en.lang", "probe=english\r\n");
  write("program_pl.lang", "probe=polski\r\n");
  // The user store keeps blanks, so " en" names no language and Polish is used, while the portable
  // store trims " en " to a match. Case does not matter, and "DE", which has no file here, also
  // ends in Polish.
  struct start_case {
    bool portable;
    const char* stored;  // nullptr: nothing stored
    const char* file;
  };
  // clang-format off
  const start_case cases[] = {
      {false, nullptr, "program_pl.lang"}, {false, "en", "program_en.lang"},
      {false, " en", "program_pl.lang"},   {true, " en ", "program_en.lang"},
      {true, "EN", "program_en.lang"},     {true, "DE", "program_pl.lang"},
  };
  // clang-format on
  for (const start_case& c : cases) {
    SCOPED_TRACE(std::string(c.portable ? "portable " : "user ") + (c.stored ? c.stored : "-"));
    close_settings_file_();
    std::filesystem::remove(dir + "mobile");
    std::filesystem::remove(dir + "settings.dat");
    std::filesystem::remove_all(dir + "user");
    if (c.portable) write("mobile", "");
    portable_mode_ = c.portable ? true_ : false_;
    open_settings_file_();
    if (c.stored) {
      ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Lang", c.stored));
    }
    // The start is to open the store itself and find the language on disk, as a new run of the
    // program would.
    close_settings_file_();

    EXPECT_EQ(start_settings_and_language_(), c.file);
    EXPECT_EQ(portable_mode_, c.portable ? true_ : false_);
    EXPECT_EQ(lang_text_("probe"), c.file == std::string("program_en.lang") ? "english" : "polski");
  }
}

// No fixture is needed, as these conversions touch no store. Text equals a number only if all of
// it, blanks aside, is that number: "1x" is not 1 and "" is not 0. value_number_ answers its
// second argument when the text is no number.
TEST(setting_values, ConvertAsCallersNeed) {
  EXPECT_EQ(value_text_(value_::of(3)), "3");
  EXPECT_EQ(value_text_(value_::of(0.5)), "0.5");
  EXPECT_TRUE(value_equals_(value_::of("1"), 1));
  EXPECT_TRUE(value_equals_(value_::of(" 1 "), 1));
  EXPECT_FALSE(value_equals_(value_::of("1x"), 1));
  EXPECT_FALSE(value_equals_(value_::of(""), 0));
  EXPECT_EQ(value_number_(value_::of("12750"), -1), 12750);
  EXPECT_EQ(value_number_(value_::of("wide"), -1), -1);
}

}  // namespace
