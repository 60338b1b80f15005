// The block library's file, shared by every copy of the program: opening remembers what the
// file held, and saving first takes in what another copy saved meanwhile.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/types.h"

class zaz_class_;

// Opens a library file as file_open_ does and remembers the file's stamp, blocks and folders.
flag16_ library_file_open_(zaz_class_& lib, const std::string& path);

enum class library_save_kind_ : uint8_t {
  saved,    // written
  merged,   // another copy had saved the file meanwhile: its new blocks were taken in, then written
  foreign,  // the file changed meanwhile into something that is no library: nothing written
  failed    // the file could not be written (or read back to merge; memory_refused_ when that
            // was for want of memory, and the user was told): the old file stays
};
struct library_save_rec_ {
  library_save_kind_ kind = library_save_kind_::failed;
  int32_t blocks_added = 0;  // blocks of the other copy now in this library
};

// Saves the library (own format) under path, holding the lock every copy takes on that file.
// When the file is the one this engine last read or wrote and it changed since, the block
// definitions (with their members) and folders another copy added are copied into this library
// first: both sides' blocks are kept, and a block whose name one of ours already has gets the
// next free "name (n)". A changed file that no longer reads as a drawing is replaced only with
// replace_foreign (after the user agreed).
library_save_rec_ library_file_save_(zaz_class_& lib, const std::string& path, bool replace_foreign = false);
