// The spine of a run: the start (settings, language, skin, metrics, the two engines, the splash,
// the first drawing, the main window, the keyboard hook) and the exit in order; the path helpers
// of the drawing template and the procedures the engine and the frame call back.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/types.h"
#include "shell/program_paths.h"

class zaz_class_;

// The main drawing (every window works on it) and the block library's drawing.
extern std::unique_ptr<zaz_class_> main_engine_;
extern std::unique_ptr<zaz_class_> library_engine_;

// The whole start; command_line is the program's arguments joined by NUL characters.
void Main(const std::string& command_line);
void start_program_(const std::string& command_line);
// Writes the classic layout, closes the windows (unless keep_windows is true_), releases the main
// engine (its undo files go with it), removes the keyboard hook and ends the process. Asks nothing.
void exit_program_(flag16_ keep_windows);
// What ends the process at the close of exit_program_; tests put a procedure that returns.
void set_process_end_(std::function<void()> end);

// The drawing the command line names: its arguments other than the "+nohook" switch (in any
// case), each taken as given (blanks and quotes belong to the name), joined by blanks.
std::string command_line_path_(const std::string& command_line);

// The engine's progress and break procedures.
void progress_callback_();
void break_callback_();

// The main window's frame procedures (ribbon: first to fifth slot; classic: second slot).
void frame_cb_ribbon_refresh_();
void frame_cb_close_popups_();
void frame_cb_quick_button_();
void frame_cb_show_bars_();
void frame_cb_hide_bars_();
void frame_cb_close_menus_();
