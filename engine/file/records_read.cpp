// The choice among the three ways of reading a drawing's object records (engine/file/records_read.h).
#include "engine/file/records_read.h"
#include "engine/zaz_class.h"

// Picks by the bytes left, the thread count and whether the file is still arriving; a null `a`
// skips every arrival step.
bool zaz_class_::read_object_records_(std::string_view data, byte_reader_& r, int32_t& next,
                                      const std::function<void()>& report, arriving_bytes_* a) {
  using namespace records_read_;
  if (r.remaining() < file.checked_first_bytes) {
    if (a && !a->read_all()) return false;
    return read_in_order(r, store.live, store.counts, next, report);
  }
  const int32_t threads = file.open_threads > 0 ? file.open_threads : pool_threads_();
  // On one thread, nobody could read pieces or lay runs while the check goes on.
  if (a && !a->ended() && threads > 1)
    return read_arriving(data, store.live, store.counts, r, next, report, *a, threads);
  // The split check starts at places all over the data, so every byte must be in first.
  if (a && !a->read_all()) return false;
  return read_checked(data, store.live, store.counts, r, next, report, threads);
}
