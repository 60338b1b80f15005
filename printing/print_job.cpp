// The print job: each page as its grid of sheets, one printer page per sheet.
#include <algorithm>
#include <new>

#include "engine/zaz_class.h"
#include "platform/services/printer.h"
#include "platform/services/printer_pdf.h"

int64_t zaz_class_::printing_sheets_(flag16_ all_) const {
  int32_t first = page_active_(), last = page_active_();
  if (all_ == true_) first = 1, last = pages_count_();
  int64_t sheets = 0;
  for (int32_t p = first; p <= last; ++p)
    if (const page_rec_* pg = page_ptr_(p)) sheets += int64_t{std::clamp(pg->cx, 1, 999)} * std::clamp(pg->cy, 1, 999);
  return sheets;
}

namespace {

// Puts the printer's orientation back; short of memory it stays as the job left it.
void restore_orientation(printer_& printer, bool landscape) noexcept {
  try {
    printer.set_landscape_(landscape);
  } catch (...) {
  }
}

}  // namespace

void zaz_class_::printing_print_(flag16_ all_, printer_& printer) {
  work_begin_();
  file.memory_refused = false;
  if (!printer.prints_to_file_() && printer_names_().empty()) {
    message_("message.printernotfound");
    return;
  }
  // The device's own resolution: a quality code is no number of dots.
  const int32_t dpi = printer.dpi_x_();
  int32_t first = page_active_(), last = page_active_();
  if (all_ == true_) first = 1, last = pages_count_();
  if (dpi < 1 || first < 1 || last < first) {
    message_("message.printerror");
    return;
  }
  const bool was_landscape = printer.landscape_();
  // Short of memory anywhere in the job the print is refused whole, as a save is: the document
  // is dropped unfinished, so a PDF file of that name stays as it was, and the user is told.
  try {
    print_pages_(printer, dpi, first, last, std::max<int64_t>(1, printing_sheets_(all_)));
  } catch (const std::bad_alloc&) {
    printer.abort_document_();
    restore_orientation(printer, was_landscape);
    memory_refuse_();
    return;
  }
  restore_orientation(printer, was_landscape);
}

void zaz_class_::print_pages_(printer_& printer, int32_t dpi, int32_t first, int32_t last, int64_t total) {
  int64_t done = 0;
  bool started = false;
  for (int32_t p = first; p <= last; ++p) {
    const page_rec_* pg = page_ptr_(p);
    if (!pg) continue;
    const bool landscape = pg->width > pg->height;
    const int32_t cx = std::clamp(pg->cx, 1, 999), cy = std::clamp(pg->cy, 1, 999);
    for (int32_t row = cy; row >= 1; --row) {
      for (int32_t column = 1; column <= cx; ++column) {
        // A PDF page is the sheet itself, unless the user chose a paper.
        if (printer.prints_to_file_() && !printer.paper_kept_())
          printer.set_paper_mm_(std::min(pg->width, pg->height), std::max(pg->width, pg->height));
        printer.set_landscape_(landscape);
        if (!started) {
          if (!printer.begin_document_("Arvex")) {
            message_("message.printerror", printer.error_text_());
            return;
          }
          started = true;
        } else {
          printer.new_page_();
        }
        if (auto g = printer_page_graphics_(printer)) print_page_renderer_(*g, dpi, p, column, row);
        work_percent_(static_cast<int32_t>(++done * 100 / total));
        if (work_poll_()) {
          // Half a print is no print: the job is dropped, with the file it had begun.
          printer.abort_document_();
          message_("message.printstopped");
          return;
        }
      }
    }
  }
  if (started && !printer.end_document_()) message_("message.printerror", printer.error_text_());
}
