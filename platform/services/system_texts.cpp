// The platform's own dialog texts in the interface language, from Qt's installed translations.
#include "platform/services/system_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
// One translator at a time: a later choice replaces the earlier one.
std::unique_ptr<QTranslator>& installed() {
  static std::unique_ptr<QTranslator> t;
  return t;
}
}  // namespace

bool use_system_texts_(const std::string& language) {
  if (!QCoreApplication::instance()) return false;
  if (installed()) {
    QCoreApplication::removeTranslator(installed().get());
    installed().reset();
  }
  const QString code = QString::fromStdString(language).trimmed().toLower();
  if (code != "pl") return true;
  auto t = std::make_unique<QTranslator>();
  if (!t->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(t.get());
  installed() = std::move(t);
  return true;
}
