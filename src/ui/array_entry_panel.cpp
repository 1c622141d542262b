/*
 * The constructor wires the two list views to their models and connects the 创建 button, the
 * selections of both lists and the value box. It also installs the paste filter. Create and Paste
 * both go through MakeArray. MakeArray checks the dimensions and the one-million-element limit,
 * then replaces the EntryArray's values and relists the rows. Selecting a row shows its values,
 * and selecting a value copies it into the box. Typing in the box stores the value into the
 * element at the selected row and column unless storing_ is off.
 */
#include "array_entry_panel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>

#include <algorithm>
#include <limits>

#include "array_list_models.h"
#include "clipboard_text.h"
#include "input_kinds.h"
#include "number_text.h"

namespace {

QString Text(std::int32_t value) { return QString::fromStdString(NumberToText(value)); }

void ConnectTextChanged(QWidget* box, QObject* receiver, std::function<void()> handler) {
  // A box that is neither a QLineEdit nor a QPlainTextEdit gets no connection, so nothing typed
  // into it is stored.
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
  rows_ = new RowNumberModel(this);
  values_ = new RowValueModel(this);
  controls_.rowList->setModel(rows_);
  controls_.valueList->setModel(values_);
  for (QListView* list : {controls_.rowList, controls_.valueList}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Laid out in batches between events: a million rows in one pass kept
    // the window from repainting for a tenth of a second.
    list->setUniformItemSizes(true);
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(2000);
  }
  connect(controls_.create, &QAbstractButton::clicked, this, &ArrayEntryPanel::Create);
  // Selection, not the current item: a list that gets the focus makes its
  // first item current without selecting it.
  connect(controls_.rowList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ArrayEntryPanel::ShowSelectedRow);
  connect(controls_.valueList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ShowValue(SelectedRow(*controls_.valueList)); });
  // Text set by the program also emits textChanged, so ShowValue's copy is stored back too.
  // storing_ lets ShowSelectedRow empty the box without storing.
  ConnectTextChanged(controls_.valueBox, this, [this] { StoreValue(); });
  // The filter intercepts only the paste key sequence, in both lists and in the value box.
  for (QWidget* pasteTarget : {static_cast<QWidget*>(controls_.rowList), static_cast<QWidget*>(controls_.valueList),
                               controls_.valueBox})
    pasteTarget->installEventFilter(this);
}

void ArrayEntryPanel::SwitchArray(EntryArray& array) {
  array_ = &array;
  values_->Clear();
  // Dimensions kept from a refused 创建 may be far beyond any array that can
  // exist (31,264,350 rows froze the window for 16 s): no more rows are
  // listed than the largest array has.
  ListRows(static_cast<std::int32_t>(std::min<std::int64_t>(array.rows, kMaximumElements)));
}

void ArrayEntryPanel::Create() {
  const std::int32_t rows = TextToInteger(BoxText(controls_.firstDimensionBox).toStdString());
  const std::int32_t columns = controls_.secondDimensionBox
                                   ? TextToInteger(BoxText(controls_.secondDimensionBox).toStdString())
                                   : rows;
  // The first row is selected only when an array was actually made.
  if (MakeArray(rows, columns) && variant_.selectFirstRowAfterCreate) SelectRow(*controls_.rowList, 0);
}

bool ArrayEntryPanel::Accepts(std::int32_t rows, std::int32_t columns) const {
  // The positivity test holds even when a variant's dimensionAccepted would take 0 or negative
  // values.
  return variant_.dimensionAccepted(rows) && variant_.dimensionAccepted(columns) && rows > 0 && columns > 0 &&
         (controls_.secondDimensionBox || rows == columns);
}

bool ArrayEntryPanel::MakeArray(std::int32_t rows, std::int32_t columns) {
  if (variant_.keepRefusedDimensions) {
    array_->rows = rows;
    array_->columns = columns;
  }
  const bool accepted = Accepts(rows, columns);
  // The count in 64 bits: two dimensions of 1e10 read as 1,410,065,408 each.
  // An array too large to make is refused before anything changes, so even
  // the variant that empties its lists first keeps them.
  if (accepted && static_cast<std::int64_t>(rows) * columns > kMaximumElements) {
    messages_.Show("数组成员过多（最多1000000个）", variant_.dimensionMessage.icon);
    return false;
  }
  if (variant_.emptyListsBeforeChecks) {
    rows_->SetCount(0);
    values_->Clear();
  }
  if (!accepted) {
    messages_.Show(variant_.dimensionMessage.text, variant_.dimensionMessage.icon);
    return false;
  }
  // The values are replaced in place. values_ is cleared afterwards, so it no longer shows a row
  // of the old shape.
  array_->values = RealArray::Matrix(rows, columns);
  array_->rows = rows;
  array_->columns = columns;
  values_->Clear();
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
  // A clipboard holding only blanks gives no rows. The lists swallow the key, while the value box
  // gets it back and pastes by itself.
  if (block.RowCount() == 0) return source != controls_.valueBox;
  if (block.RowCount() == 1 && block.ColumnCount() == 1) {
    // A single cell is one value, as if typed into the box (without the line
    // end a spreadsheet adds); it never replaces the array.
    const QString cell = QString::fromStdString(block.rows[0][0]);
    if (source == controls_.valueBox)
      InsertIntoBox(controls_.valueBox, cell);
    else if (IsNumberText(block.rows[0][0]))
      SetBoxText(controls_.valueBox, cell);
    else
      ShowPasteRefusal(messages_);
    return true;
  }
  if (!block.IsRectangular()) {
    messages_.Show("粘贴的数据行列数不一致", MessageIcon::Warning);
    return true;
  }
  if (!block.HoldsOnlyNumbers()) {
    ShowPasteRefusal(messages_);
    return true;
  }
  // Beyond 32 bits a dimension is refused all the same as too many elements.
  constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
  // For example, 3,000,000,000 rows clamp to 2,147,483,647 instead of wrapping, and MakeArray then
  // refuses that as too many elements.
  const auto rows = static_cast<std::int32_t>(std::min(block.RowCount(), kLargest));
  const auto columns = static_cast<std::int32_t>(std::min(block.ColumnCount(), kLargest));
  // An array whose every value is 0 is replaced without asking.
  const bool holdsData = std::ranges::any_of(array_->values.Values(), [](double value) { return value != 0; });
  // The question is asked only when Accepts takes the dimensions. Dimensions it refuses reach
  // MakeArray's message without a question first.
  if (holdsData && Accepts(rows, columns) && !messages_.Ask("是否用粘贴的数据替换现有数组？")) return true;
  if (!MakeArray(rows, columns)) return true;
  // IsRectangular has ensured that every row of the block has columns cells, and MakeArray has
  // made the array rows × columns.
  for (std::int32_t row = 0; row < rows; ++row)
    for (std::int32_t column = 0; column < columns; ++column)
      array_->values.At(row, column) = TextToNumber(block.rows[row][column]);
  // The dimension boxes are set after the fill, so they match the pasted block.
  SetBoxText(controls_.firstDimensionBox, Text(rows));
  if (controls_.secondDimensionBox) SetBoxText(controls_.secondDimensionBox, Text(columns));
  if (variant_.selectFirstRowAfterCreate) SelectRow(*controls_.rowList, 0);
  return true;
}

void ArrayEntryPanel::ListRows(std::int32_t count) {
  rows_->SetCount(count);
  controls_.rowList->scrollToTop();
}

bool ArrayEntryPanel::Holds(int row, int column) const {
  const RealArray& values = array_->values;
  // Checks against the stored matrix itself, not array_->rows and array_->columns.
  // keepRefusedDimensions may have set those to dimensions that were refused.
  return values.IsMatrix() && row >= 0 && column >= 0 && static_cast<std::size_t>(row) < values.Dimension(0) &&
         static_cast<std::size_t>(column) < values.Dimension(1);
}

void ArrayEntryPanel::ShowSelectedRow() {
  const int row = SelectedRow(*controls_.rowList);
  if (row < 0) return;
  values_->Show(array_->values, row);
  controls_.valueList->scrollToTop();
  if (variant_.selectFirstValueOfRow) SelectRow(*controls_.valueList, 0);
  if (variant_.emptyValueBoxOnRow) {
    // Turned off so that emptying the box writes nothing into the array.
    storing_ = false;
    SetBoxText(controls_.valueBox, QString());
    storing_ = true;
  }
}

void ArrayEntryPanel::ShowValue(int valueRow) {
  if (!variant_.copySelectedValue || valueRow < 0) return;
  // Copies the text the model shows, which is either the text last typed for that value or
  // NumberToText of it.
  SetBoxText(controls_.valueBox, values_->data(values_->index(valueRow), Qt::DisplayRole).toString());
}

void ArrayEntryPanel::StoreValue() {
  if (!storing_) return;
  const int row = SelectedRow(*controls_.rowList);
  const int column = SelectedRow(*controls_.valueList);
  if (row < 0 || column < 0) return;
  const QString typed = BoxText(controls_.valueBox);
  const double value = TextToNumber(typed.toStdString());
  // The list text is still updated even when the element lies outside the array. SetText ignores a
  // column past the listed count.
  if (Holds(row, column)) array_->values.At(row, column) = value;
  values_->SetText(column, variant_.storeTextAsTyped && IsNumberText(typed.toStdString())
                               ? typed
                               : QString::fromStdString(NumberToText(value)));
}
