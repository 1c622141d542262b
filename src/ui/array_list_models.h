#pragma once

#include <QAbstractListModel>
#include <QString>

#include <unordered_map>

#include "real_array.h"

// The lists of an ArrayEntryPanel as Qt list models: a list view asks them
// only for the rows it paints, so a list of a million rows costs no more than
// a list of ten, and nothing per row is stored besides the array itself.

// The row numbers 1 … count.
class RowNumberModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Lists the row numbers 1 … count (none for 0), selecting none.
  void SetCount(int count);

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  int count_ = 0;
};

// The values of one row of a matrix: NumberToText of each value, or the text
// last typed for it while the row is shown.
class RowValueModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Lists the values of the row of `values` (nothing when the row lies
  // outside it), selecting none. The array must stay alive until the next
  // Show or Clear; changed values show when painted again, and a value that
  // a change of shape put outside the array shows as nothing.
  void Show(const RealArray& values, int row);
  void Clear();
  // The text shown for the value in `column` of the row, until the next Show.
  void SetText(int column, const QString& text);

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const RealArray* values_ = nullptr;
  int row_ = -1;
  int count_ = 0;
  std::unordered_map<int, QString> typed_;
};
