// How an engine speaks to the program that holds it: messages by language key, the progress of a
// long operation and the break procedure that lets pending window messages run. Each is set
// through its one setter (message_function_, progress_function_, break_function_); one not set
// is not called.
#pragma once
#include <functional>
#include <string>

struct host_calls_state_ {
  // Gets the language key ("message.toolargehatch") and a detail (a file and why it failed) or
  // ""; the program translates and shows it. Without a sink messages are dropped.
  std::function<void(const std::string& key, const std::string& detail)> message_sink;
  std::function<void()> progress_proc;  // reads the value back through progress_()
  std::function<void()> break_proc;     // lets pending window messages run
};
