// Printing: a document of pages on a printer or, where no print service exists (and in
// tests), in a PDF file. Pages are painted through platform/gdiplus.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"

std::vector<std::string> printer_names_();
std::string default_printer_name_();

class printer_ {
 public:
  printer_();
  ~printer_();
  printer_(const printer_&) = delete;
  printer_& operator=(const printer_&) = delete;

  // Chooses a printer by name; false when unknown (the choice stays). A PDF file as output
  // overrides the printer.
  bool select_printer_(const std::string& name);
  void set_output_file_(const std::string& pdf_path);
  std::string output_file_() const;
  bool prints_to_file_() const;
  void set_landscape_(bool on);
  bool landscape_() const;
  // Paper size in millimetres (portrait); false for a size the printer refuses.
  bool set_paper_mm_(double width, double height);
  // A paper the user chose stays for every page, in a PDF file too (otherwise a PDF page takes
  // the size of the sheet being printed).
  void keep_paper_(bool on);
  bool paper_kept_() const;
  void set_copies_(int32_t copies);
  void set_resolution_(int32_t dpi);
  // Device-mode codes. Duplex: 1 one side, 2 long edge, 3 short edge. Colour: 1 monochrome,
  // 2 colour. Paper bin: 1 upper, 2 lower, 4 manual, 7 automatic. False for a code outside these
  // or one the output refuses (it keeps its setting).
  bool set_duplex_(int16_t code);
  int16_t duplex_() const;
  bool set_color_mode_(int16_t code);
  int16_t color_mode_() const;
  bool set_paper_bin_(int16_t code);
  int16_t paper_bin_() const;

  // The page as painted: pixel sizes of the printable area and its resolution.
  int32_t page_width_px_() const;
  int32_t page_height_px_() const;
  int32_t dpi_x_() const;
  int32_t dpi_y_() const;
  double paper_width_mm_() const;  // of the oriented sheet
  double paper_height_mm_() const;
  // Offset of the printable area from the sheet's corner in pixels.
  int32_t margin_left_px_() const;
  int32_t margin_top_px_() const;

  // Why the last document could not begin or end, for the user ("" when nothing failed).
  std::string error_text_() const;

  // Short of memory, begin_document_ and end_document_ throw std::bad_alloc with the document
  // dropped (the earlier file stays); painting and new_page_ throw it with the document open,
  // for the caller to abort. Nothing here throws from a destructor or finishes a failed document.
  bool begin_document_(const std::string& title);
  bool new_page_();
  bool end_document_();
  void abort_document_() noexcept;
  bool printing_() const;
  // Puts a surface on the current page, scaled into a rectangle of page pixels (pictures,
  // pages rendered off screen).
  bool draw_surface_(const surface_& s, int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t page_number_() const;  // 1 for the first page, 0 outside a document

  struct impl_;
  impl_* impl_for_platform_() const { return impl_ptr_.get(); }

 private:
  static bool begin(impl_& d, const std::string& title);

  std::unique_ptr<impl_> impl_ptr_;
};
