// Decoded pictures kept between runs in the user's cache folder, so that a start copies pixels
// ready to use instead of decoding picture files again. An entry belongs to one source file and
// serves only while that file keeps the size and modification time it had when the entry was
// made; an entry whose sizes or checksum do not hold is never used (the caller decodes and writes
// it again). Without a cache folder (the default) nothing is read or written.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which source an entry belongs to: the file, which of its pictures (one file may give several
// cached forms), and the file's state when the key was made.
struct picture_cache_key_ {
  std::string source;
  std::string part;
  uint64_t size = 0;
  int64_t mtime_ns = 0;
};

// One image to write: width * height pixels, top-down rows, one 32-bit value each.
struct picture_cache_image_ {
  int32_t width = 0;
  int32_t height = 0;
  const uint32_t* pixels = nullptr;
};

// The folder entries are kept in; empty turns the cache off. Tests point it at a folder of their
// own; the program sets default_picture_cache_folder_() at its start.
void set_picture_cache_folder_(std::string folder);
const std::string& picture_cache_folder_();
// $XDG_CACHE_HOME (when absolute) or ~/.cache, with the program's own folder below it; empty
// when neither is known.
std::string default_picture_cache_folder_();

// The key of a regular source file as it is now; false when it cannot be examined.
bool picture_cache_key_of_(const std::string& source, std::string_view part, picture_cache_key_& out);

// Where the pixels of image index (width x height) go; nullptr refuses the entry.
using picture_cache_place_ = std::function<uint32_t*(size_t index, int32_t width, int32_t height)>;

// Reads the entry of key, handing each image's pixels to place. False when the cache is off or
// the entry is missing, stale (another source size or time, another format) or damaged; then
// what place received must not be used.
bool read_picture_cache_(const picture_cache_key_& key, const picture_cache_place_& place);
// Writes the entry of key, replacing any older one in one step. A folder that cannot be made or
// written is not reported: the cache only saves time.
void write_picture_cache_(const picture_cache_key_& key, const std::vector<picture_cache_image_>& images);

// Whether the cache has an entry file for key's source and part, not yet checked against the
// source's state (a read does that): a cheap look before deferring a decode to the first use.
// The folder is listed at the first look; entries other programs add or remove after it are not
// seen, which costs only the decode a read would have spared.
bool picture_cache_has_entry_(const picture_cache_key_& key);

// The file that holds the entry of key (empty when the cache is off); for tests.
std::string picture_cache_file_(const picture_cache_key_& key);
