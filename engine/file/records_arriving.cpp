// The records of a large drawing read while its file still arrives in pieces: checked in the
// file's order as they come, the other threads reading the pieces and laying each run down
// behind the check.
#include <cstdint>

#include "engine/file/records_read.h"

namespace records_read_ {

// Runs per thread where the file still arrives: the laying follows the check run by run, and the
// last run, laid once the check is done, should be short.
constexpr int32_t kArrivingRunsPerThread = 16;

// A large drawing's records read while the file arrives: the calling thread checks them in the
// file's order as they come, handing each run on to be laid down, and the threads with no run
// to lay read the file on meanwhile.
bool read_arriving(std::string_view data, object_tables_& t, record_counts_rec_& counts, byte_reader_& r, int32_t& next,
                   const std::function<void()>& report, arriving_bytes_& a, int32_t threads) {
  side_by_side_read read(data, t, {r.pos(), next, counts}, threads, kArrivingRunsPerThread);
  try {
    parallel_for_(
        threads,
        [&](int32_t band) {
          if (band == 0) read.check(r, next, report, &a);
          read.lay(&a);
        },
        threads);
  } catch (...) {
    read.keep_thrown();  // the threads could not be had: nothing was given room
  }
  return read.finish(counts);
}

}  // namespace records_read_
