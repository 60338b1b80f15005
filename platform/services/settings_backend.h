// The per-user settings store: a tree application / section / key with text values, kept as one
// INI file per application in the user's configuration folder ("arvex" below it).
// Names arrive already trimmed and lower-cased; a '\' in a section is a level of the tree.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A store larger than this is no store of ours: it is set aside like a damaged one.
inline constexpr uint64_t max_user_settings_bytes_ = uint64_t(1) << 20;

// Stores are read only from regular files (never a pipe or device, never blocking) and saved
// atomically beside the real file behind any symbolic links; a store that cannot be parsed is
// renamed to "<file>.bad" and a fresh one begun. A save re-reads the file and changes only its
// own key under a lock shared by every copy of the program, so two copies storing at once lose
// none of each other's keys.
// The stored text, or nothing when the setting is absent or the store cannot be read.
std::optional<std::string> user_setting_get_(const std::string& app, const std::string& section,
                                             const std::string& key);
// False when the store could not be written.
bool user_setting_put_(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value);
// Where the INI files live; tests use a folder of their own. Empty goes back to the user's
// configuration folder.
void set_user_settings_folder_(const std::string& folder);
std::string user_settings_folder_();
// The stores set aside as damaged since the last call (their new paths), for telling the user.
std::vector<std::string> take_set_aside_settings_();
// Notes a store set aside elsewhere (the portable records file) for the same report.
void note_settings_set_aside_(const std::string& path);
