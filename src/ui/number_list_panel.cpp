/*
 * Edits lists of numbers through a value box and four buttons. Paste, copy and focus are handled
 * by an event filter on the value box and on each added list. Every action starts from Target: the
 * lists named by the first checked radio choice, or all lists if none is checked, and among
 * several of them the focus target, which FocusIn updates. Items are written only as NumberText of
 * a value from TextToNumber, and a list's capacity, when set, stops Add and AppendNumbers with its
 * message. Free helpers read, show and select rows for other code.
 */
#include "number_list_panel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

#include "clipboard_text.h"
#include "input_kinds.h"
#include "number_text.h"

namespace {

QString NumberText(double value) { return QString::fromStdString(NumberToText(value)); }

double ValueOf(const QString& text) { return TextToNumber(text.toStdString()); }

}  // namespace

void ShowPasteRefusal(Messages& messages) { messages.Show("粘贴的内容不是有效的数值", MessageIcon::Warning); }

// Only the first selected index counts; lists added through AddList allow at most one.
int SelectedRow(const QAbstractItemView& list) {
  const QModelIndexList selected = list.selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void SelectRow(QAbstractItemView& list, int row) {
  // Any negative row clears both the selection and the current index, so no row stays highlighted.
  if (row < 0) {
    list.clearSelection();
    list.setCurrentIndex({});
    return;
  }
  list.setCurrentIndex(list.model()->index(row, 0));
}

RealArray ReadNumbers(const QListWidget& list) {
  std::vector<double> values;
  values.reserve(list.count());
  for (int row = 0; row < list.count(); ++row) values.push_back(ValueOf(list.item(row)->text()));
  return RealArray::FromValues(std::move(values));
}

// Clearing first and adding all texts in one call replaces the items rather than appending to
// them.
void ShowNumbers(QListWidget& list, const std::vector<double>& values) {
  list.clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(values.size()));
  for (const double value : values) texts << NumberText(value);
  list.addItems(texts);
}

NumberListPanel::NumberListPanel(QWidget* valueBox, Buttons buttons, Messages& messages,
                                 Variant variant, QObject* parent)
    : QObject(parent), valueBox_(valueBox), messages_(messages), variant_(variant) {
  // Null buttons are skipped, so a window can leave out any of them.
  const auto on = [this](QAbstractButton* button, void (NumberListPanel::*handler)()) {
    if (button) connect(button, &QAbstractButton::clicked, this, handler);
  };
  on(buttons.add, &NumberListPanel::Add);
  on(buttons.modify, &NumberListPanel::Modify);
  on(buttons.remove, &NumberListPanel::Remove);
  on(buttons.clear, &NumberListPanel::Clear);
  // The box is filtered so that Ctrl+V in it goes through Paste.
  valueBox_->installEventFilter(this);
  // Return in a one-line value box does what 添加 does (nothing while 添加 is disabled).
  if (auto* line = qobject_cast<QLineEdit*>(valueBox_); line && buttons.add)
    connect(line, &QLineEdit::returnPressed, buttons.add, &QAbstractButton::click);
}

// The returned index is the position in lists_, the number used by AddRadioChoice, SetFocusTarget
// and List.
int NumberListPanel::AddList(QListWidget* list, std::optional<Capacity> capacity) {
  lists_.push_back({list, std::move(capacity)});
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->installEventFilter(this);
  return static_cast<int>(lists_.size()) - 1;
}

void NumberListPanel::AddRadioChoice(QAbstractButton* radio, std::vector<int> lists) {
  radioChoices_.push_back({radio, std::move(lists)});
}

std::vector<int> NumberListPanel::Candidates() const {
  // The first checked choice, in the order added, wins; a checked choice naming no lists leaves
  // Target null.
  for (const RadioChoice& choice : radioChoices_)
    if (choice.radio->isChecked()) return choice.lists;
  std::vector<int> all(lists_.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

// E.g. with candidates {1, 2}, a focus target of 2 gives list 2, while a focus target of 0 is not
// a candidate and gives list 1.
QListWidget* NumberListPanel::Target() const {
  const std::vector<int> candidates = Candidates();
  if (candidates.empty()) return nullptr;
  const bool focusDecides = std::ranges::find(candidates, focusTarget_) != candidates.end();
  return List(candidates.size() > 1 && focusDecides ? focusTarget_ : candidates.front());
}

bool NumberListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // Paste's return decides whether the widget still gets the key. Copy is taken only from lists,
    // since the panel filters only the box and its lists.
    if (key.matches(QKeySequence::Paste)) return Paste(widget);
    if (key.matches(QKeySequence::Copy) && widget != valueBox_) {
      CopyItems(*static_cast<QListWidget*>(widget));
      return true;
    }
    return false;
  }
  // FocusIn on the value box finds no entry, so moving to the box keeps the current target.
  if (event->type() != QEvent::FocusIn) return false;
  const auto entry = std::ranges::find(lists_, watched, &ListEntry::widget);
  if (entry == lists_.end()) return false;
  const int index = static_cast<int>(entry - lists_.begin());
  // Only a list that shares its place as target with another follows the focus.
  const auto sharesTarget = [index](const std::vector<int>& group) {
    return group.size() > 1 && std::ranges::find(group, index) != group.end();
  };
  // Without radio choices, every list follows the focus once there are two lists. With choices, a
  // list follows only if some choice names it together with another list.
  const bool tracked = radioChoices_.empty()
                           ? lists_.size() > 1
                           : std::ranges::any_of(radioChoices_, [&](const RadioChoice& choice) {
                               return sharesTarget(choice.lists);
                             });
  if (tracked) {
    focusTarget_ = index;
    if (focusTargetChanged_) focusTargetChanged_(index);
  }
  // False lets the widget handle its focus as usual.
  return false;
}

void NumberListPanel::Add() {
  QListWidget* target = Target();
  if (!target) return;
  const double value = ValueOf(BoxText(valueBox_));
  const ListEntry& entry = EntryOf(target);
  // E.g. with maximumItems 5 and 5 items, the message is shown and nothing is added.
  if (entry.capacity && target->count() >= entry.capacity->maximumItems) {
    messages_.Show(entry.capacity->message.text, entry.capacity->message.icon);
    return;
  }
  target->addItem(NumberText(value));
  if (variant_.selectAddedItem) target->setCurrentRow(target->count() - 1);
  if (variant_.emptyValueBoxAfterAdd) {
    SetBoxText(valueBox_, QString());
    valueBox_->setFocus();
  }
}

void NumberListPanel::Modify() {
  QListWidget* target = Target();
  if (!target) return;
  const int row = SelectedRow(*target);
  if (row < 0) return;
  // Without a selected row Modify does nothing; otherwise the row's text is normalised through the
  // same round trip as Add.
  target->item(row)->setText(NumberText(ValueOf(BoxText(valueBox_))));
}

void NumberListPanel::Remove() {
  QListWidget* target = Target();
  if (!target) return;
  const int row = SelectedRow(*target);
  if (row < 0) return;
  // takeItem only detaches the item, so it is deleted here.
  delete target->takeItem(row);
  // The last row is selected, not the neighbour of the removed one.
  target->setCurrentRow(target->count() - 1);  // none when the list is empty
}

void NumberListPanel::Clear() {
  if (QListWidget* target = Target()) target->clear();
}

const NumberListPanel::ListEntry& NumberListPanel::EntryOf(const QListWidget* list) const {
  // The list must be one added by AddList; Target only returns such lists.
  return *std::ranges::find(lists_, list, &ListEntry::widget);
}

bool NumberListPanel::Paste(QWidget* source) {
  const std::vector<std::string> numbers = SplitPastedList(QGuiApplication::clipboard()->text().toStdString());
  // A single part goes into the value box, without the IsNumberText check, and the box takes the
  // focus.
  if (numbers.size() == 1) {
    InsertIntoBox(valueBox_, QString::fromStdString(numbers.front()));
    valueBox_->setFocus();
    return true;
  }
  // With nothing that splits, the value box gets the key back and pastes on its own; in a list the
  // key is swallowed.
  if (numbers.empty()) return source != valueBox_;
  // One invalid part refuses the whole paste, and nothing is added.
  if (!std::ranges::all_of(numbers, [](const std::string& number) { return IsNumberText(number); })) {
    ShowPasteRefusal(messages_);
    return true;
  }
  AppendNumbers(numbers);
  return true;
}

void NumberListPanel::AppendNumbers(const std::vector<std::string>& numbers) {
  QListWidget* target = Target();
  if (!target) return;
  const ListEntry& entry = EntryOf(target);
  std::size_t room = numbers.size();
  // E.g. maximumItems 10, 7 items and 5 numbers give room 3. A list already over its maximum gives
  // max(0, negative), so room 0.
  if (entry.capacity) room = std::min<std::size_t>(room, std::max(0, entry.capacity->maximumItems - target->count()));
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(room));
  for (std::size_t i = 0; i < room; ++i) texts << NumberText(TextToNumber(numbers[i]));
  target->addItems(texts);  // at once: long columns one by one take seconds
  if (room > 0 && variant_.selectAddedItem) target->setCurrentRow(target->count() - 1);
  // The capacity message shows only when some numbers did not fit.
  if (room < numbers.size()) messages_.Show(entry.capacity->message.text, entry.capacity->message.icon);
}

void NumberListPanel::CopyItems(const QListWidget& list) {
  QStringList items;
  items.reserve(list.count());
  for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
  // Items are joined by '\n', with no newline after the last.
  QGuiApplication::clipboard()->setText(items.join('\n'));
}
