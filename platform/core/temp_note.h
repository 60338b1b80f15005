// Notes of temporary files a process keeps outside its own temporary folder (a PDF being printed
// is written beside its target), so that the start after a killed run can find and remove them:
// nothing else ever looks beside a PDF.
#pragma once
#include <cstdint>
#include <string>

// While it lives, a note in the system's temporary folder, named by the process's mark, that
// holds temp_path. Best effort: where no note can be written there is none.
class temp_note_ {
 public:
  explicit temp_note_(const std::string& temp_path);
  ~temp_note_();
  temp_note_(const temp_note_&) = delete;
  temp_note_& operator=(const temp_note_&) = delete;

 private:
  std::string note_;
};

// Removes the notes of processes that have ended and the temporaries they name: a file only,
// owned by this user, named as a save's temporary of that very process. Answers how many
// temporaries were removed. Run at the start.
int32_t remove_noted_stale_temps_();
