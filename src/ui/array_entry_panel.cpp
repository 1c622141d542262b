#include "array_entry_panel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <limits>

#include "clipboard_text.h"
#include "input_kinds.h"
#include "number_text.h"

namespace {

QString Text(std::int32_t value) { return QString::fromStdString(NumberToText(value)); }

void ConnectTextChanged(QWidget* box, QObject* receiver, std::function<void()> handler) {
  if (auto* line = qobject_cast<QLineEdit*>(box))
    QObject::connect(line, &QLineEdit::textChanged, receiver, handler);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
    QObject::connect(plain, &QPlainTextEdit::textChanged, receiver, handler);
}

}  // namespace

ArrayEntryPanel::ArrayEntryPanel(Controls controls, EntryArray& array, Messages& messages,
                                 Variant variant, QObject* parent)
    : QObject(parent), controls_(controls), array_(&array), messages_(messages),
      variant_(std::move(variant)) {
  if (!variant_.dimensionAccepted) variant_.dimensionAccepted = [](std::int32_t d) { return d > 0; };
  for (QListWidget* list : {controls_.rowList, controls_.valueList}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
  }
  connect(controls_.create, &QAbstractButton::clicked, this, &ArrayEntryPanel::Create);
  // Selection, not the current item: a list that gets the focus makes its
  // first item current without selecting it.
  connect(controls_.rowList, &QListWidget::itemSelectionChanged, this, &ArrayEntryPanel::ShowSelectedRow);
  connect(controls_.valueList, &QListWidget::itemSelectionChanged, this,
          [this] { ShowValue(SelectedRow(*controls_.valueList)); });
  ConnectTextChanged(controls_.valueBox, this, [this] { StoreValue(); });
  for (QWidget* pasteTarget : {static_cast<QWidget*>(controls_.rowList), static_cast<QWidget*>(controls_.valueList),
                               controls_.valueBox})
    pasteTarget->installEventFilter(this);
}

void ArrayEntryPanel::SwitchArray(EntryArray& array) {
  array_ = &array;
  controls_.valueList->clear();
  // Dimensions kept from a refused 创建 may be far beyond any array that can
  // exist (31,264,350 rows froze the window for 16 s): no more rows are
  // listed than the largest array has.
  ListRows(static_cast<std::int32_t>(std::min<std::int64_t>(array.rows, kMaximumElements)));
}

void ArrayEntryPanel::Create() {
  const std::int32_t rows = TextToInteger(BoxText(controls_.firstDimensionBox).toStdString());
  const std::int32_t columns = TextToInteger(BoxText(controls_.secondDimensionBox).toStdString());
  if (MakeArray(rows, columns) && variant_.selectFirstRowAfterCreate) controls_.rowList->setCurrentRow(0);
}

bool ArrayEntryPanel::MakeArray(std::int32_t rows, std::int32_t columns) {
  if (variant_.keepRefusedDimensions) {
    array_->rows = rows;
    array_->columns = columns;
  }
  const bool accepted = variant_.dimensionAccepted(rows) && variant_.dimensionAccepted(columns) && rows > 0 &&
                        columns > 0;
  // The count in 64 bits: two dimensions of 1e10 read as 1,410,065,408 each.
  // An array too large to make is refused before anything changes, so even
  // the variant that empties its lists first keeps them.
  if (accepted && static_cast<std::int64_t>(rows) * columns > kMaximumElements) {
    messages_.Show("数组成员过多（最多1000000个）", variant_.dimensionMessage.icon);
    return false;
  }
  if (variant_.emptyListsBeforeChecks) {
    controls_.rowList->clear();
    controls_.valueList->clear();
  }
  if (!accepted) {
    messages_.Show(variant_.dimensionMessage.text, variant_.dimensionMessage.icon);
    return false;
  }
  array_->values = RealArray::Matrix(rows, columns);
  array_->rows = rows;
  array_->columns = columns;
  controls_.valueList->clear();
  ListRows(rows);
  return true;
}

bool ArrayEntryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
    return Paste(static_cast<QWidget*>(watched));
  return false;
}

bool ArrayEntryPanel::Paste(QWidget* source) {
  const PastedBlock block = SplitPastedBlock(QGuiApplication::clipboard()->text().toStdString());
  if (block.RowCount() == 0) return source != controls_.valueBox;
  if (source == controls_.valueBox && block.RowCount() == 1 && block.ColumnCount() == 1) {
    // A single cell is typed into the box, without the line end a spreadsheet adds.
    InsertIntoBox(controls_.valueBox, QString::fromStdString(block.rows[0][0]));
    return true;
  }
  if (!block.IsRectangular()) {
    messages_.Show("粘贴的数据行列数不一致", MessageIcon::Warning);
    return true;
  }
  for (const auto& row : block.rows) {
    if (!std::ranges::all_of(row, [](const std::string& cell) { return IsNumberText(cell); })) {
      ShowPasteRefusal(messages_);
      return true;
    }
  }
  // Beyond 32 bits a dimension is refused all the same as too many elements.
  constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
  const auto rows = static_cast<std::int32_t>(std::min(block.RowCount(), kLargest));
  const auto columns = static_cast<std::int32_t>(std::min(block.ColumnCount(), kLargest));
  if (!MakeArray(rows, columns)) return true;
  for (std::int32_t row = 0; row < rows; ++row)
    for (std::int32_t column = 0; column < columns; ++column)
      array_->values.At(row, column) = TextToNumber(block.rows[row][column]);
  SetBoxText(controls_.firstDimensionBox, Text(rows));
  SetBoxText(controls_.secondDimensionBox, Text(columns));
  if (variant_.selectFirstRowAfterCreate) controls_.rowList->setCurrentRow(0);
  return true;
}

void ArrayEntryPanel::ListRows(std::int32_t count) {
  // The same rows are already listed (switching between two arrays of equal
  // size): relisting a million of them took most of a second.
  if (count > 0 && controls_.rowList->count() == count) {
    controls_.rowList->setCurrentRow(-1);
    controls_.rowList->clearSelection();
    controls_.rowList->scrollToTop();
    return;
  }
  controls_.rowList->clear();
  QStringList rows;
  rows.reserve(count > 0 ? count : 0);
  for (std::int32_t row = 1; row <= count; ++row) rows << Text(row);
  controls_.rowList->addItems(rows);  // at once: a million rows one by one take seconds
}

bool ArrayEntryPanel::Holds(int row, int column) const {
  const RealArray& values = array_->values;
  return values.IsMatrix() && row >= 0 && column >= 0 && static_cast<std::size_t>(row) < values.Dimension(0) &&
         static_cast<std::size_t>(column) < values.Dimension(1);
}

void ArrayEntryPanel::ShowSelectedRow() {
  const int row = SelectedRow(*controls_.rowList);
  if (row < 0) return;
  std::vector<double> values;
  for (int column = 0; Holds(row, column); ++column) values.push_back(array_->values.At(row, column));
  ShowNumbers(*controls_.valueList, values);
  if (variant_.selectFirstValueOfRow) controls_.valueList->setCurrentRow(0);
  if (variant_.emptyValueBoxOnRow) {
    storing_ = false;
    SetBoxText(controls_.valueBox, QString());
    storing_ = true;
  }
}

void ArrayEntryPanel::ShowValue(int valueRow) {
  if (!variant_.copySelectedValue || valueRow < 0) return;
  SetBoxText(controls_.valueBox, controls_.valueList->item(valueRow)->text());
}

void ArrayEntryPanel::StoreValue() {
  if (!storing_) return;
  const int row = SelectedRow(*controls_.rowList);
  const int column = SelectedRow(*controls_.valueList);
  if (row < 0 || column < 0) return;
  const QString typed = BoxText(controls_.valueBox);
  const double value = TextToNumber(typed.toStdString());
  controls_.valueList->item(column)->setText(
      variant_.storeTextAsTyped && IsNumberText(typed.toStdString()) ? typed
                                                                      : QString::fromStdString(NumberToText(value)));
  if (Holds(row, column)) array_->values.At(row, column) = value;
}
