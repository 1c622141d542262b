#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string_view>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The items of a list box, top to bottom.
inline QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
  return items;
}

// Whether text is non-empty, ends in CR LF, and every LF follows a CR and
// every CR precedes an LF.
inline bool EveryLineEndsInCrLf(std::string_view text) {
  if (!text.ends_with("\r\n")) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}
