// Marks in the names of files a process leaves while it runs (its private temporary folder, the
// temporary file of a save), so that what a killed process left can be told from the files of
// one still running and removed later. A mark is "<pid>-<start>", the start being the process's
// start time in clock ticks since boot, which tells a process from a later one given its id.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The mark of the calling process (a forked child has its own).
std::string process_mark_();

// Reads a mark at the front of text; false when text does not start with one. `length` is the
// number of characters the mark takes.
bool read_process_mark_(std::string_view text, int64_t& pid, uint64_t& start, size_t& length);

// Reads a name made of `prefix`, a mark, `separator` and the six characters mkstemp or mkdtemp
// put last, nothing else: how the program names the temporary files and folders it marks.
// False for any other name.
bool read_marked_name_(std::string_view name, std::string_view prefix, char separator, int64_t& pid, uint64_t& start);

// True only when the process that made the mark has surely ended: no process has its id, or
// the one that has it started at another time. Anything unsure (no /proc) counts as running.
bool process_gone_(int64_t pid, uint64_t start);
