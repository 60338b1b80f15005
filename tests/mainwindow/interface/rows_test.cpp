// The ribbon's and the classic interface's tables against what the interface holds: every row
// (tab, toolbar, button, group, item, icon variant) with the command word its key sends, or the
// main window's own action ("=action"), written out here. A row taken out of a table, moved or
// answered with another word fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "mainwindow/interface/command_words.h"
#include "mainwindow/interface/dock_rows.h"
#include "mainwindow/interface/ribbon_rows.h"
#include "rows_expected.h"

namespace {

// What the main window does with a key: its word, its own action, or nothing ("-"); a
// separator ("-") answers nothing and shows nothing.
std::string answer(command_event_ e, const std::string& key, int16_t position = 0) {
  if (key == "-") return "";
  const std::string word = command_word_(e, key, position);
  if (!word.empty()) return word;
  if (const own_action_rec_* a = own_action_(e, key)) return std::string("=") + a->action;
  return "-";
}

std::vector<std::string> ribbon_lines() {
  std::vector<std::string> out;
  for (const ribbon_main_row_& m : ribbon_main_rows_())
    out.push_back(std::string("main ") + m.key + " " + answer(command_event_::main_menu, m.key));
  for (const ribbon_quick_row_& q : ribbon_quick_rows_())
    out.push_back(std::string("quick ") + q.key + " " + answer(command_event_::quick_button, q.key));
  for (const ribbon_row_& r : ribbon_rows_()) {
    const std::string key = r.key;
    switch (r.kind) {
      case ribbon_row_kind_::tab: out.push_back("tab " + key); break;
      case ribbon_row_kind_::toolbar:
        out.push_back("toolbar " + key + (r.type == 1 ? " " + answer(command_event_::ribbon_corner, key) : ""));
        break;
      case ribbon_row_kind_::button: {
        const std::string key2 = *r.key2 ? r.key2 : key;
        out.push_back("button " + key + (key2 != key ? "/" + key2 : "") + " " +
                      (r.type == 2 ? "(list)" : answer(command_event_::ribbon_button, key2)));
        break;
      }
      case ribbon_row_kind_::group: {
        std::string line = "group " + key + ":";
        for (int16_t p = 1; p <= int16_t(std::string(r.letters).size()); ++p)
          line += " " + answer(command_event_::ribbon_button, key, p);
        out.push_back(line);
        break;
      }
      case ribbon_row_kind_::combo: out.push_back("combo " + key); break;
      case ribbon_row_kind_::separator: out.push_back("separator"); break;
      case ribbon_row_kind_::item:
        out.push_back("item " + std::string(r.owner) + " " + key + " " + answer(command_event_::ribbon_item, key));
        break;
      case ribbon_row_kind_::variant: out.push_back("variant " + std::string(*r.small ? r.small : r.large)); break;
    }
  }
  return out;
}

std::vector<std::string> dock_lines() {
  std::vector<std::string> out;
  const auto rows = dock_rows_();
  for (size_t i = 0; i < rows.size(); ++i) {
    const dock_row_& r = rows[i];
    const std::string key = r.key;
    switch (r.kind) {
      case dock_row_kind_::toolbar: out.push_back("toolbar " + key); break;
      case dock_row_kind_::button: {
        const std::string key2 = *r.key2 ? r.key2 : key;
        out.push_back("button " + key + (key2 != key ? "/" + key2 : "") + " " +
                      answer(command_event_::dock_button, key2));
        break;
      }
      case dock_row_kind_::item:
      case dock_row_kind_::subitem:
        out.push_back((r.kind == dock_row_kind_::item ? "item " : "subitem ") + key + " " +
                      answer(command_event_::dock_item, key));
        break;
      case dock_row_kind_::variant: out.push_back("variant " + std::string(*r.small ? r.small : r.large)); break;
    }
  }
  return out;
}

// The first line where the table and the expectation part, with its neighbours.
void expect_lines(std::vector<std::string> got, std::span<const char* const> want) {
  // A row without a key or an answer ends at its last word.
  for (std::string& l : got) l.erase(l.find_last_not_of(' ') + 1);
  // ARVEX_DUMP_ROWS lists the table as it stands, to be read against the description.
  if (getenv("ARVEX_DUMP_ROWS"))
    for (const std::string& l : got) printf("    \"%s\",\n", l.c_str());
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const std::string g = i < got.size() ? got[i] : "(none)", w = i < want.size() ? want[i] : "(none)";
    if (g == w) continue;
    ADD_FAILURE() << "row " << i + 1 << ": the table has \"" << g << "\", expected \"" << w << "\""
                  << (i > 0 ? " after \"" + got[i - 1] + "\"" : std::string());
    return;
  }
}

}  // namespace

TEST(interface_rows, the_ribbon_holds_these_rows_and_words) { expect_lines(ribbon_lines(), ribbon_rows_expected); }

TEST(interface_rows, the_classic_interface_holds_these_rows_and_words) {
  expect_lines(dock_lines(), dock_rows_expected);
}
