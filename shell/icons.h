// The shared icon table: pictures loaded from the icon folder, addressed by id from 1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/picture_file.h"

struct icon_entry_rec_ {
  picture_rec_ small_picture;  // drawn at 16 pixels
  picture_rec_ large_picture;  // drawn at 32 or 48 pixels; empty when the small one serves
  const picture_rec_& large_() const { return large_picture.empty_() ? small_picture : large_picture; }
  int32_t width = 0;  // as passed to add_icon_; 0 lets the painters use their sizes
  int32_t height = 0;
  // Files whose pictures the decoded-picture cache holds, read when the entry is first asked
  // for (most icons sit in menus and bars not yet shown); empty once read.
  std::string small_file, large_file;
};

// Entries 1..upper bound; entry 0 is unused. Grows one entry at a time, never shrinks.
extern std::vector<icon_entry_rec_> icon_table_;

int32_t icon_table_upper_();
// The entry of id with its pictures read, or nullptr outside 1..upper bound.
const icon_entry_rec_* icon_entry_(int32_t id);
// Appends an entry at upper bound + 1 and returns its id.
int32_t append_icon_entry_(icon_entry_rec_ entry);

// Loads the two pictures from folder and adds an entry; either name stands in for a missing other.
// Separators in the names become blanks, so a name always stays inside folder. The id handed out
// is max(upper bound, 1) + 1 (the first is 2); 0 when a picture cannot be loaded. A picture the
// decoded-picture cache holds is read at the entry's first use; should the file have become
// unreadable meanwhile, the entry shows nothing.
int32_t add_icon_(std::string_view folder, std::string_view small_file, std::string_view large_file, int32_t width,
                  int32_t height);
// The entry's width and height as given to add_icon_; 0 and 0 for an id outside the table.
void get_icon_size_(int32_t id, int32_t& width, int32_t& height);

// The program's icon that every form shows in its caption, from the icon folder; loaded on the
// first call that finds it (0 while it cannot be loaded).
int32_t form_icon_();

// Empties the table as a new process finds it, for a host that runs the program more than once in
// one process (each start adds its interface's icons again, and ids past 16 bits would show none).
// The ids handed out before name nothing any more.
void clear_icon_table_();
// For a caller that loads its ids once and keeps them while the table lasts: true when they are
// to be loaded, at the first call and after the table was emptied. `round` is the caller's own
// note, 0 at first.
bool icons_to_load_(int32_t& round);
// The id of an icon-folder file for a caller that asks for it again and again (a tool's rows,
// built at each start of the tool): loaded once while the table lasts, where a call of add_icon_
// each time would grow the table without end. 0 while it cannot be loaded.
int32_t kept_icon_(const std::string& file);
