// State of the drawing file, undo and clipboard area of the engine.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/library_state.h"
#include "engine/model/chunk_table.h"
#include "engine/model/dimstyle_state.h"
#include "engine/model/records.h"
#include "platform/core/file_sync.h"
#include "platform/core/release_behind.h"
#include "platform/core/types.h"

class arriving_bytes_;

// One undo step: its description and its state file. The pages' reserved texts are not in
// the file, so each side keeps them here to give them back on undo and redo.
struct state_rec_ {
  std::string name;
  std::string file;
  std::vector<std::string> reserved_before, reserved_after;  // by page number, 0..N
  dimstyle_step_rec_ dimstyle_step;                          // a removed dimension style, which the file does not hold
};

// What state_begin_ copies before a change (the object tables go to the store's snapshot set).
// The selection is read from `objects`, the main table as it stood, which shares every chunk
// the step did not change and so costs next to nothing to keep.
struct undo_before_ {
  record_counts_rec_ counts{};
  chunk_table_<object_rec_> objects;          // 0..counter 0, for the selected flags
  std::vector<page_rec_> pages{page_rec_{}};  // 0..N, entry 0 empty
  int32_t active_page = 0;
  std::vector<block_def_rec_> blocks{block_def_rec_{}};  // 0..B
  std::array<size_t, object_kinds_ + 1> capacity{};      // of the live tables, whose bounds they are
  bool tables_held = false;                              // the snapshot tables hold the before copy
};

// What one chunk of main records holds, kept while the chunk stays as it was: whether any
// record in it is selected, and the range of entry numbers its records use in each kind's
// table (lo > hi when none), so a step can tell which unchanged chunks point at changed entries.
struct chunk_note_ {
  uint64_t mark = 0;
  bool any_selected = false;
  std::array<int32_t, object_kinds_ + 1> lo{}, hi{};
};

// What the block library's file held when this engine last read or wrote it, so that a save
// can tell whether another copy of the program replaced the file meanwhile, and which blocks and
// folders the other copy added (engine/file/library_file.h).
struct disk_copy_rec_ {
  std::string path;  // empty: nothing is tracked
  file_stamp_rec_ stamp;
  std::vector<uint64_t> block_keys;       // of every block definition seen in the file, sorted
  std::vector<std::string> folder_paths;  // titles from the top, joined by '\n', sorted
};

struct file_state_ {
  file_state_() = default;
  file_state_(const file_state_&) = delete;
  file_state_& operator=(const file_state_&) = delete;
  ~file_state_();  // deletes the temporary files still listed

  flag16_ changed = false_;
  std::string file_name;
  std::string last_magic;               // first five bytes of the file last examined or read
  int32_t version = 0;                  // 1 or 2 after a file was read or written, 0 in a new engine
  std::vector<std::string> temp_files;  // made by this engine, deleted when it ends
  disk_copy_rec_ disk;                  // the library's file as last seen; cleared by every new drawing

  std::vector<state_rec_> states;    // undo list, entries 0..
  int32_t state_index = 0;           // states undo can still apply
  bool unwritten_step_told = false;  // the user knows the last step's file could not be written
  bool memory_refused = false;       // the last step or import was refused for want of memory
  std::string save_error;            // why the last save or export could not be written
  undo_before_ before;
  std::vector<chunk_note_> notes;  // by chunk of the main table
  // Undo and redo read and apply the whole state, every record's selected flag included, rather
  // than only what the step changed; the tests set it to hold the two against each other.
  bool undo_whole_state = false;
  // Threads that make a save's object records side by side: 0, those free at each save.
  int32_t save_threads = 0;
  // Threads that lay down a large drawing's object records when it is opened: 0, those free.
  int32_t open_threads = 0;
  // From this many bytes of object records on, an open checks them first and lays them down in
  // tables made at their size; fewer are read one by one in the file's order, as a check first,
  // or waking threads, would cost more than it saves. The tests set it to read a drawing of any
  // size either way.
  size_t checked_first_bytes = size_t(1) << 20;
  // A large file the system holds in memory is read in pieces of this size by the threads
  // that check and lay down its records, while they do (the tests make them small).
  size_t piece_bytes = size_t(256) << 10;
  // The drawing file last read whole, as it stood through the read (with its bytes' hash where
  // its times cannot tell a later change).
  file_stamp_rec_ read_stamp;
  bool open_told = false;  // the last drawing read was refused with a message of its own
  // Called before each piece of a drawing file is read (the tests change the file there).
  std::function<void(size_t at)> before_piece;

  object_rec_ scratch;  // image header being read by undo and redo

  // The tables of a large drawing that a new one replaced, being let go on a thread of their own.
  release_behind_ letting_go;
};
