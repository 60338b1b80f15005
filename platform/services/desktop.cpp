// Documents opened with their program, and the notification-area entry.
#include "platform/services/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QUrl>

#include <memory>

#include "platform/services/dialogs.h"

namespace {

std::vector<std::string> opened;
// Owned by the application, which takes it along as it goes: a tray icon that outlived it would
// end the process with a crash where a desktop shows a tray.
QPointer<QSystemTrayIcon> tray;
std::function<void()> tray_click;

// The entries of one group of a desktop file or list ("[Desktop Entry]", "[MIME Cache]"), as
// key and value.
QList<QPair<QString, QString>> group_entries(const QString& file, const QString& group) {
  QList<QPair<QString, QString>> out;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  QTextStream in(&f);
  bool inside = false;
  for (int lines = 0; !in.atEnd() && lines < 100000; ++lines) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inside = line == QLatin1Char('[') + group + QLatin1Char(']');
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (inside && eq > 0) out.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
  }
  return out;
}

QStringList split_list(const QString& value) { return value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// The type's names a desktop matches: its own, its aliases and the types it is a kind of.
QSet<QString> type_names(const QString& path) {
  const QMimeType t = QMimeDatabase().mimeTypeForFile(path);
  QSet<QString> out{t.name()};
  for (const QString& n : t.aliases() + t.allAncestors())
    if (n != QLatin1String("application/octet-stream")) out.insert(n);
  return out;
}

// A desktop entry that runs a program and is not switched off.
bool runnable_entry(const QString& file) {
  bool exec = false;
  for (const auto& [k, v] : group_entries(file, QStringLiteral("Desktop Entry"))) {
    if (k == QLatin1String("Exec") && !v.isEmpty()) exec = true;
    if (k == QLatin1String("Hidden") && v == QLatin1String("true")) return false;  // removed by the user
  }
  return exec;
}

// The desktop file of an entry id ("org.x.Viewer.desktop") in the programs' folders, or empty.
QString entry_file(const QStringList& folders, const QString& id) {
  for (const QString& d : folders) {
    const QString f = d + QLatin1Char('/') + id;
    if (QFileInfo::exists(f)) return f;
  }
  return {};
}

}  // namespace

bool document_program_installed_(const std::string& path) {
  const QSet<QString> types = type_names(QString::fromStdString(path).trimmed());
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
  QStringList ids;
  // Associations the user or the system set, then the cache the desktop keeps of its entries.
  QStringList lists;
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    lists << d + QStringLiteral("/mimeapps.list");
  for (const QString& d : folders) lists << d + QStringLiteral("/mimeapps.list");
  for (const QString& l : lists)
    for (const char* group : {"Default Applications", "Added Associations"})
      for (const auto& [k, v] : group_entries(l, QString::fromLatin1(group)))
        if (types.contains(k)) ids << split_list(v);
  for (const QString& d : folders)
    for (const auto& [k, v] : group_entries(d + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache")))
      if (types.contains(k)) ids << split_list(v);
  for (const QString& id : ids) {
    const QString f = entry_file(folders, id);
    if (!f.isEmpty() && runnable_entry(f)) return true;
  }
  // Entries the cache has not caught up with yet.
  for (const QString& d : folders)
    for (const QString& name : QDir(d).entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
      const QString f = d + QLatin1Char('/') + name;
      for (const auto& [k, v] : group_entries(f, QStringLiteral("Desktop Entry")))
        if (k == QLatin1String("MimeType"))
          for (const QString& t : split_list(v))
            if (types.contains(t) && runnable_entry(f)) return true;
    }
  return false;
}

bool open_document_(const std::string& path) {
  QString p = QString::fromStdString(path).trimmed();
  if (p.isEmpty()) return false;
  if (dialog_scripting_()) {
    opened.push_back(p.toStdString());
    return true;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()));
}

std::vector<std::string> take_opened_documents_() {
  std::vector<std::string> out;
  out.swap(opened);
  return out;
}

bool tray_available_() { return qApp && QSystemTrayIcon::isSystemTrayAvailable(); }

bool tray_add_(const std::string& tip) {
  if (!tray_available_()) return false;
  if (!tray) {
    tray = new QSystemTrayIcon(qApp);
    tray->setIcon(QApplication::windowIcon());
    QObject::connect(tray.data(), &QSystemTrayIcon::activated, [](QSystemTrayIcon::ActivationReason) {
      if (tray_click) tray_click();
    });
    tray->show();
  }
  tray->setToolTip(QString::fromStdString(tip));
  return true;
}

void tray_remove_() { delete tray.data(); }
bool tray_present_() { return !tray.isNull(); }

bool tray_balloon_(const std::string& text, const std::string& title, balloon_icon_ icon, int32_t timeout_ms) {
  if (!tray) return false;
  const QSystemTrayIcon::MessageIcon i = icon == balloon_icon_::info      ? QSystemTrayIcon::Information
                                         : icon == balloon_icon_::warning ? QSystemTrayIcon::Warning
                                         : icon == balloon_icon_::error   ? QSystemTrayIcon::Critical
                                                                          : QSystemTrayIcon::NoIcon;
  tray->showMessage(QString::fromStdString(title), QString::fromStdString(text), i, std::max(timeout_ms, 0));
  return true;
}

void set_tray_activated_(std::function<void()> on_click) { tray_click = std::move(on_click); }
