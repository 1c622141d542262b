#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The lists of the windows are list widgets (items of their own) or list
// views over a model; these read and select both alike, as the user sees them.

// The number of items of a list.
inline int Count(const QAbstractItemView& list) { return list.model()->rowCount(); }

// The text of the list's item in the row.
inline QString ItemText(const QAbstractItemView& list, int row) {
  return list.model()->data(list.model()->index(row, 0)).toString();
}

// The items of a list, top to bottom.
inline QStringList Items(const QAbstractItemView& list) {
  QStringList items;
  for (int row = 0; row < Count(list); ++row) items << ItemText(list, row);
  return items;
}

// The row of the list's current item, -1 for none.
inline int CurrentRow(const QAbstractItemView& list) { return list.currentIndex().row(); }

// Makes the row current and selected (none for -1), as the arrow keys would.
inline void SetCurrentRow(QAbstractItemView* list, int row) {
  if (row < 0) list->clearSelection();
  list->setCurrentIndex(row < 0 ? QModelIndex() : list->model()->index(row, 0));
}

// Where the list shows the item of the row, in its viewport.
inline QRect ItemRect(const QAbstractItemView& list, int row) { return list.visualRect(list.model()->index(row, 0)); }
