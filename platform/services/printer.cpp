// Printing over QPrinter: the system's print service where there is one, else a PDF file.
// A PDF file is written beside its target and renamed over it only once whole, as a drawing is
// saved: the printer's own PDF output writes the file in place and passes over failed writes.
#include "platform/services/printer.h"

#include <QDir>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cmath>
#include <new>

#include "platform/core/file_io.h"
#include "platform/core/temp_note.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/services/printer_painter.h"

// The PDF writer's bytes, handed on to the file's safe writer; a write that fails stays failed.
// Cut off, it takes nothing more: what a failed document's engine still writes goes nowhere.
class pdf_file_sink_ : public QIODevice {
 public:
  explicit pdf_file_sink_(atomic_file_writer_& out) : out_(&out) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  void cut() noexcept { out_ = nullptr; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return out_ && out_->write(std::string_view(data, size_t(size))) ? size : -1;
  }

 private:
  atomic_file_writer_* out_;
};

struct printer_::impl_ {
  QPrinter printer{QPrinter::HighResolution};
  bool printing = false;
  bool paper_kept = false;
  int32_t page = 0;
  std::string error;
  // While a PDF file is printed: its safe writer, the device over it and the PDF writer the
  // painter paints on (declared in the order they are made, so they go in the reverse); the
  // painter, made for each document.
  std::unique_ptr<atomic_file_writer_> file;
  std::unique_ptr<temp_note_> note;  // tells the next start of a print killed meanwhile
  std::unique_ptr<pdf_file_sink_> sink;
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QPainter> painter;

  // The PDF writer follows the printer's page as the pages change; the printer keeps the
  // settings that outlast the document.
  void follow_page() {
    if (pdf) pdf->setPageLayout(printer.pageLayout());
  }
  // A printer makes a monochrome page grey itself; a PDF is made grey as it is painted.
  bool greys() const { return pdf && printer.colorMode() == QPrinter::GrayScale; }
  void drop_pdf() noexcept {
    pdf.reset();
    sink.reset();
    file.reset();  // unless committed, the temporary file goes and the target stays
    note.reset();
  }
  // Lets a document go unfinished, taking no memory and throwing nothing: the file it had begun
  // is removed and the target stays. A paint engine short of memory may throw again as it
  // ends (the PDF engine writes its trailer): then the painter and what it paints on are left
  // alone for good rather than destroyed, as their destructors would end it once more. So are
  // they when the engine threw while it began or ended (`may_end` false): it is not asked again.
  void drop_document(bool may_end = true) noexcept {
    printing = false;
    page = 0;
    if (sink) sink->cut();
    bool threw = false;
    if (may_end && painter && painter->isActive()) {
      try {
        if (!pdf) printer.abort();
        painter->end();
      } catch (...) {
        threw = true;
      }
    }
    if (painter && (threw || painter->isActive())) {
      (void)painter.release();
      (void)pdf.release();
      (void)sink.release();
    }
    painter.reset();
    drop_pdf();
  }
};

namespace {

// Without a print service the output is a PDF file; 600 dots per inch keeps pages small
// while thin lines stay sharp.
// A PDF page has no unprintable edge: the painter's origin is the paper's corner and the page
// is painted to its far edges.
void use_pdf(QPrinter& p, const QString& path) {
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(path);
  p.setResolution(600);
  p.setFullPage(true);
  p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString safe_file_name(const std::string& title) {
  QString s = QString::fromStdString(title).trimmed();
  for (QChar& c : s)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32) c = QLatin1Char('_');
  return s.isEmpty() ? QStringLiteral("print") : s;
}

}  // namespace

std::vector<std::string> printer_names_() {
  std::vector<std::string> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  return out;
}

std::string default_printer_name_() { return QPrinterInfo::defaultPrinterName().toStdString(); }

printer_::printer_() : impl_ptr_(std::make_unique<impl_>()) {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) use_pdf(impl_ptr_->printer, QString());
}

// A document still open here did not finish: it is dropped, never ended as if whole.
printer_::~printer_() { impl_ptr_->drop_document(); }

bool printer_::select_printer_(const std::string& name) {
  if (impl_ptr_->printing) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
  if (info.isNull()) return false;
  impl_ptr_->printer.setOutputFormat(QPrinter::NativeFormat);
  impl_ptr_->printer.setPrinterName(info.printerName());
  // A real printer cannot reach its paper's edges: the painter's origin is the corner of the
  // area it prints, so its physical offset is taken off once, by the printer itself.
  impl_ptr_->printer.setFullPage(false);
  const QPageLayout layout = impl_ptr_->printer.pageLayout();
  impl_ptr_->printer.setPageMargins(layout.minimumMargins(), layout.units());
  return true;
}

void printer_::set_output_file_(const std::string& pdf_path) {
  if (!impl_ptr_->printing) use_pdf(impl_ptr_->printer, QString::fromStdString(pdf_path));
}

std::string printer_::output_file_() const { return impl_ptr_->printer.outputFileName().toStdString(); }
bool printer_::prints_to_file_() const { return impl_ptr_->printer.outputFormat() == QPrinter::PdfFormat; }

void printer_::set_landscape_(bool on) {
  impl_ptr_->printer.setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
  impl_ptr_->follow_page();
}
bool printer_::landscape_() const { return impl_ptr_->printer.pageLayout().orientation() == QPageLayout::Landscape; }

bool printer_::set_paper_mm_(double width, double height) {
  if (!(width > 0 && height > 0 && width < 10000 && height < 10000)) return false;
  if (!impl_ptr_->printer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter))) return false;
  impl_ptr_->follow_page();
  return true;
}

void printer_::keep_paper_(bool on) { impl_ptr_->paper_kept = on; }
bool printer_::paper_kept_() const { return impl_ptr_->paper_kept; }

bool printer_::set_duplex_(int16_t code) {
  static constexpr QPrinter::DuplexMode modes[] = {QPrinter::DuplexNone, QPrinter::DuplexLongSide,
                                                   QPrinter::DuplexShortSide};
  if (code < 1 || code > 3) return false;
  impl_ptr_->printer.setDuplex(modes[code - 1]);
  return duplex_() == code;  // a PDF file has no sides to choose
}
int16_t printer_::duplex_() const {
  switch (impl_ptr_->printer.duplex()) {
    case QPrinter::DuplexLongSide: return 2;
    case QPrinter::DuplexShortSide: return 3;
    default: return 1;
  }
}

bool printer_::set_color_mode_(int16_t code) {
  if (code != 1 && code != 2) return false;
  impl_ptr_->printer.setColorMode(code == 2 ? QPrinter::Color : QPrinter::GrayScale);
  return color_mode_() == code;
}
int16_t printer_::color_mode_() const { return impl_ptr_->printer.colorMode() == QPrinter::Color ? 2 : 1; }

bool printer_::set_paper_bin_(int16_t code) {
  QPrinter::PaperSource source = QPrinter::Auto;
  switch (code) {
    case 1: source = QPrinter::Upper; break;
    case 2: source = QPrinter::Lower; break;
    case 4: source = QPrinter::Manual; break;
    case 7: source = QPrinter::Auto; break;
    default: return false;
  }
  impl_ptr_->printer.setPaperSource(source);
  return paper_bin_() == code;
}
int16_t printer_::paper_bin_() const {
  switch (impl_ptr_->printer.paperSource()) {
    case QPrinter::Upper: return 1;
    case QPrinter::Lower: return 2;
    case QPrinter::Manual: return 4;
    default: return 7;
  }
}

void printer_::set_copies_(int32_t copies) { impl_ptr_->printer.setCopyCount(std::max(copies, 1)); }
void printer_::set_resolution_(int32_t dpi) {
  if (dpi > 0 && !impl_ptr_->printing) impl_ptr_->printer.setResolution(dpi);
}

int32_t printer_::page_width_px_() const { return impl_ptr_->printer.pageLayout().paintRectPixels(dpi_x_()).width(); }
int32_t printer_::page_height_px_() const { return impl_ptr_->printer.pageLayout().paintRectPixels(dpi_y_()).height(); }
int32_t printer_::dpi_x_() const { return impl_ptr_->printer.resolution(); }
int32_t printer_::dpi_y_() const { return impl_ptr_->printer.resolution(); }
double printer_::paper_width_mm_() const {
  return impl_ptr_->printer.pageLayout().fullRect(QPageLayout::Millimeter).width();
}
double printer_::paper_height_mm_() const {
  return impl_ptr_->printer.pageLayout().fullRect(QPageLayout::Millimeter).height();
}
int32_t printer_::margin_left_px_() const { return impl_ptr_->printer.pageLayout().paintRectPixels(dpi_x_()).left(); }
int32_t printer_::margin_top_px_() const { return impl_ptr_->printer.pageLayout().paintRectPixels(dpi_y_()).top(); }

std::string printer_::error_text_() const { return impl_ptr_->error; }

bool printer_::begin_document_(const std::string& title) {
  impl_& d = *impl_ptr_;
  if (d.printing) return false;
  d.error.clear();
  try {
    return begin(d, title);
  } catch (const std::bad_alloc&) {
    d.drop_document(false);
    throw;
  }
}

bool printer_::begin(impl_& d, const std::string& title) {
  d.printer.setDocName(QString::fromStdString(title));
  if (d.printer.outputFormat() == QPrinter::PdfFormat && d.printer.outputFileName().isEmpty()) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    d.printer.setOutputFileName(QDir(folder).filePath(safe_file_name(title) + QStringLiteral(".pdf")));
  }
  const bool to_file = d.printer.outputFormat() == QPrinter::PdfFormat;
  const QString path = d.printer.outputFileName();
  if (to_file) {
    // Made first, so a refusal names its reason (a missing folder, no permission).
    d.file = std::make_unique<atomic_file_writer_>(path.toStdString());
    if (!d.file->ok()) {
      const std::string why = d.file->error_text();
      d.error = path.toStdString() + (why.empty() ? std::string() : ": " + why);
      d.file.reset();
      return false;
    }
    d.note = std::make_unique<temp_note_>(d.file->temp_path());
    d.sink = std::make_unique<pdf_file_sink_>(*d.file);
    d.pdf = std::make_unique<QPdfWriter>(d.sink.get());
    d.pdf->setTitle(d.printer.docName());
    d.pdf->setCreator(d.printer.creator());
    d.pdf->setResolution(d.printer.resolution());
    d.follow_page();
  }
  QPaintDevice* device = to_file ? static_cast<QPaintDevice*>(d.pdf.get()) : &d.printer;
  d.painter = std::make_unique<QPainter>();
  if (!d.painter->begin(device)) {
    d.error = to_file ? path.toStdString() : d.printer.printerName().toStdString();
    d.drop_document();
    return false;
  }
  d.printing = true;
  d.page = 1;
  return true;
}

bool printer_::new_page_() {
  impl_& d = *impl_ptr_;
  if (!d.printing || !(d.pdf ? d.pdf->newPage() : d.printer.newPage())) return false;
  ++d.page;
  return true;
}

bool printer_::end_document_() {
  impl_& d = *impl_ptr_;
  if (!d.printing) return false;
  d.printing = false;
  d.page = 0;
  bool ended = false;
  try {
    ended = d.painter->end();
  } catch (const std::bad_alloc&) {
    d.drop_document(false);
    throw;
  }
  d.painter.reset();
  if (!d.pdf) {
    if (!ended) d.error = d.printer.printerName().toStdString();
    return ended;
  }
  // Every byte written, synced and closed, or the file that was there stays.
  const bool done = ended && d.file->ok() && d.file->commit();
  if (!done) {
    const std::string why = d.file->error_text();
    d.error = d.printer.outputFileName().toStdString() + (why.empty() ? std::string() : ": " + why);
  }
  d.drop_pdf();
  return done;
}

void printer_::abort_document_() noexcept {
  // Half a PDF never takes the name: the file that was there stays as it was.
  impl_ptr_->drop_document();
}

bool printer_::draw_surface_(const surface_& s, int32_t x, int32_t y, int32_t width, int32_t height) {
  impl_& d = *impl_ptr_;
  if (!d.printing || s.empty_() || width <= 0 || height <= 0) return false;
  const QImage view = qimage_view_of_(s);
  d.painter->drawImage(QRect(x, y, width, height), d.greys() ? grey_image_(view) : view);
  return true;
}

bool printer_::printing_() const { return impl_ptr_->printing; }
int32_t printer_::page_number_() const { return impl_ptr_->page; }

QPainter* printer_painter_(printer_& p) {
  printer_::impl_* d = p.impl_for_platform_();
  return d && d->printing ? d->painter.get() : nullptr;
}

bool printer_paints_grey_(printer_& p) {
  printer_::impl_* d = p.impl_for_platform_();
  return d && d->printing && d->greys();
}
