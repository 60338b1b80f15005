// The main window's one command entry. A word is normalised and looked up in the groups of
// words, each a table of words and the step each runs (one file per group); a word no group
// owns is tried as "grid <size>" and then as a typed point, and a handled word brings the bars
// in line with what its step changed. The steps reach the main window only through
// command_host_.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class command_host_;
class zaz_class_;

// One call of the entry: the normalised word and the flags its step may set.
struct command_run_rec_ {
  std::string word;          // trimmed (blanks only) and lower-cased
  bool handled = false;      // becomes the result
  bool tool_chosen = false;  // the tail clears the tracking points
  bool repainted = false;    // ... and then does not repaint again
  bool skip_tail = false;    // the step ends the call at once (xlib, options, image without file)
};

// A command word and the step it runs; several words may share a step, which reads the word
// from the call.
struct word_step_rec_ {
  std::string_view word;
  void (*run)(command_host_& h, command_run_rec_& c);
};

class command_entry_ {
 public:
  explicit command_entry_(command_host_& host) : h_(host) {}
  command_entry_(const command_entry_&) = delete;
  command_entry_& operator=(const command_entry_&) = delete;

  // True when the word was handled.
  bool gocmd_(const std::string& command);

  // The groups, in the order a word is tried; no two share a word.
  static std::span<const word_step_rec_> file_words_();         // help ... undo, redo
  static std::span<const word_step_rec_> selection_words_();    // selectex ... select
  static std::span<const word_step_rec_> page_layer_words_();   // pageh ... pamove
  static std::span<const word_step_rec_> edit_words_();         // delete, bg2d, conversions
  static std::span<const word_step_rec_> tool_words_();         // zoomall and the tool table's words
  static std::span<const word_step_rec_> arrange_words_();      // dimstyles, a2front ... a2d0v
  static std::span<const word_step_rec_> panel_block_words_();  // cut, copy, edit, blocks, block...
  static std::span<const word_step_rec_> print_view_words_();   // print ... the switches, xlib, options

 private:
  bool grid_size_(command_run_rec_& c);
  bool typed_point_(const std::string& word);
  void tail_(command_run_rec_& c);

  command_host_& h_;
};

// The dialog the system's printer setup runs under (the other names are the seam's own).
inline constexpr const char* dlg_printer_setup_ = "printerset";

// The smallest grid size a "grid <size>" word applies.
inline constexpr float grid_size_min_ = 0.0001f;

// Steps several groups share: the view tools' items released on the tool panel, and every
// ribbon tool group released (the ribbon interface only).
void uncheck_zoom_items_(command_host_& h);
void clear_ribbon_tool_groups_(command_host_& h);

// One undo step under the wait cursor, then the refreshes every such change needs: the undo
// buttons, then the views. The command words, menus and panels share it.
void undo_step_(command_host_& h, const char* undo_key, const std::function<void(zaz_class_&)>& change);

// Numbers typed by the user: the whole text in the user's notation (its decimal separator and
// digit grouping), else nothing.
bool command_number_(const std::string& text, float& out);
// The whole text as a number, else its leading number ("." as the decimal point, blanks
// anywhere skipped, 0 when there is none).
float command_number_or_leading_(const std::string& text);
// Tests pin the user's decimal separator ('.' or ','); 0 goes back to the system's.
void pin_command_decimal_(char decimal);
