/*
 * Supplies the list texts on demand. RowNumberModel turns a row index into its number counted from
 * 1. RowValueModel reads one row of a RealArray through a pointer, preferring any text that
 * SetText recorded for a column. Every SetCount, Show and Clear resets its model, which drops
 * typed texts and selections.
 */
#include "array_list_models.h"

#include "number_text.h"

namespace {

bool IsShown(const QModelIndex& index, int count, int role) {
  return index.isValid() && index.row() < count && (role == Qt::DisplayRole || role == Qt::EditRole);
}

}  // namespace

void RowNumberModel::SetCount(int count) {
  beginResetModel();
  // A negative count lists no rows.
  count_ = count > 0 ? count : 0;
  endResetModel();
}

QVariant RowNumberModel::data(const QModelIndex& index, int role) const {
  if (!IsShown(index, count_, role)) return {};
  // Row index 0 shows "1".
  return QString::number(index.row() + 1);
}

void RowValueModel::Show(const RealArray& values, int row) {
  beginResetModel();
  values_ = &values;
  row_ = row;
  const bool inside = values.IsMatrix() && row >= 0 && static_cast<std::size_t>(row) < values.Dimension(0);
  // One list row for each column of the matrix row.
  count_ = inside ? static_cast<int>(values.Dimension(1)) : 0;
  typed_.clear();
  endResetModel();
}

void RowValueModel::Clear() {
  beginResetModel();
  values_ = nullptr;
  row_ = -1;
  count_ = 0;
  typed_.clear();
  endResetModel();
}

void RowValueModel::SetText(int column, const QString& text) {
  if (column < 0 || column >= count_) return;
  typed_[column] = text;
  const QModelIndex changed = index(column);
  // Only that one row is reported as changed, so only it is repainted.
  emit dataChanged(changed, changed);
}

QVariant RowValueModel::data(const QModelIndex& index, int role) const {
  if (!IsShown(index, count_, role)) return {};
  if (const auto typed = typed_.find(index.row()); typed != typed_.end()) return typed->second;
  // Read only inside the array, even if it changed shape since Show.
  const auto column = static_cast<std::size_t>(index.row());
  if (!values_->IsMatrix() || static_cast<std::size_t>(row_) >= values_->Dimension(0) ||
      column >= values_->Dimension(1))
    return {};
  return QString::fromStdString(NumberToText(values_->At(row_, column)));
}
