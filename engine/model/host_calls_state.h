// How an engine speaks to the program that holds it: messages by language key, the progress of a
// long operation, the break procedure that lets pending window messages run, the system
// clipboard's text and the current printer's page. Each is set through its one setter
// (message_function_, progress_function_, break_function_, clipboard_function_,
// printer_page_function_); one not set is not called.
#pragma once
#include <functional>
#include <string>

struct host_calls_state_ {
  // Gets the language key ("message.toolargehatch") and a detail (a file and why it failed) or
  // ""; the program translates and shows it. An empty key carries a fixed text in the detail,
  // shown as it stands with the error icon (a damaged transfer file on paste: "ERROR!").
  // Without a sink messages are dropped.
  std::function<void(const std::string& key, const std::string& detail)> message_sink;
  std::function<void()> progress_proc;  // reads the value back through progress_()
  std::function<void()> break_proc;     // lets pending window messages run
  // The system clipboard's text; without them the clipboard transfer leaves it alone and a paste
  // needs the marker passed in.
  std::function<void(const std::string&)> clipboard_set_text;
  std::function<std::string()> clipboard_get_text;
  // Size of the current printer's page in millimetres; false when no printer answers.
  std::function<bool(float& width_mm, float& height_mm)> printer_page_mm;
};
