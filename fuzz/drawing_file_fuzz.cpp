// Drawing files of both versions: any input is read or refused without harm, and what is read
// saves, reads back and saves again to the same bytes. Each read goes into a fresh engine, as
// opening a file does, so that nothing one input leaves behind (fonts, tables) weighs on the next.
// The records are read every way an open reads them: one by one in the file's order, checked
// first then laid down side by side as a large drawing's are, and while the bytes still arrive
// in pieces: all refuse the same inputs and read the same drawing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/zaz_class.h"
#include "platform/core/arriving_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto e = std::make_unique<zaz_class_>();
  e->file.checked_first_bytes = SIZE_MAX;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool read = e->read_drawing_bytes_(bytes, nullptr);
  auto laid = std::make_unique<zaz_class_>();
  laid->file.checked_first_bytes = 0;
  laid->file.open_threads = 3;
  if (laid->read_drawing_bytes_(bytes, nullptr) != read) std::abort();
  arriving_bytes_ a(
      size, 61,
      [&](char* dst, size_t at, size_t end) {
        std::memcpy(dst + at, data + at, end - at);
        return end;
      },
      size / 3 + 1);
  auto arriving = std::make_unique<zaz_class_>();
  arriving->file.checked_first_bytes = 0;
  arriving->file.open_threads = 3;
  std::unique_ptr<zaz_class_> fresh;
  if (arriving->read_arriving_drawing_(a, nullptr, fresh) != read) std::abort();
  if (!read) return 0;
  const std::string again = e->drawing_file_bytes_();
  if (laid->drawing_file_bytes_() != again || fresh->drawing_file_bytes_() != again) std::abort();
  auto copy = std::make_unique<zaz_class_>();
  if (!copy->read_drawing_bytes_(again, nullptr) || copy->records_() > e->records_() ||
      copy->drawing_file_bytes_() != again)
    std::abort();
  return 0;
}
