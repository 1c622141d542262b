#include "number_list_panel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QListWidget>

#include <algorithm>

#include "input_kinds.h"
#include "number_text.h"

namespace {

QString NumberText(double value) { return QString::fromStdString(NumberToText(value)); }

double ValueOf(const QString& text) { return TextToNumber(text.toStdString()); }

}  // namespace

int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.front());
}

RealArray ReadNumbers(const QListWidget& list) {
  std::vector<double> values;
  values.reserve(list.count());
  for (int row = 0; row < list.count(); ++row) values.push_back(ValueOf(list.item(row)->text()));
  return RealArray::FromValues(std::move(values));
}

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
  const auto on = [this](QAbstractButton* button, void (NumberListPanel::*handler)()) {
    if (button) connect(button, &QAbstractButton::clicked, this, handler);
  };
  on(buttons.add, &NumberListPanel::Add);
  on(buttons.modify, &NumberListPanel::Modify);
  on(buttons.remove, &NumberListPanel::Remove);
  on(buttons.clear, &NumberListPanel::Clear);
}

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
  for (const RadioChoice& choice : radioChoices_)
    if (choice.radio->isChecked()) return choice.lists;
  std::vector<int> all(lists_.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

QListWidget* NumberListPanel::Target() const {
  const std::vector<int> candidates = Candidates();
  if (candidates.empty()) return nullptr;
  const bool focusDecides = std::ranges::find(candidates, focusTarget_) != candidates.end();
  return List(candidates.size() > 1 && focusDecides ? focusTarget_ : candidates.front());
}

bool NumberListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn) return false;
  const auto entry = std::ranges::find(lists_, watched, &ListEntry::widget);
  if (entry == lists_.end()) return false;
  const int index = static_cast<int>(entry - lists_.begin());
  // Only a list that shares its place as target with another follows the focus.
  const auto sharesTarget = [index](const std::vector<int>& group) {
    return group.size() > 1 && std::ranges::find(group, index) != group.end();
  };
  const bool tracked = radioChoices_.empty()
                           ? lists_.size() > 1
                           : std::ranges::any_of(radioChoices_, [&](const RadioChoice& choice) {
                               return sharesTarget(choice.lists);
                             });
  if (tracked) {
    focusTarget_ = index;
    if (focusTargetChanged_) focusTargetChanged_(index);
  }
  return false;
}

void NumberListPanel::Add() {
  QListWidget* target = Target();
  if (!target) return;
  const double value = ValueOf(BoxText(valueBox_));
  const auto entry = std::ranges::find(lists_, target, &ListEntry::widget);
  if (entry->capacity && target->count() >= entry->capacity->maximumItems) {
    messages_.Show(entry->capacity->message.text, entry->capacity->message.icon);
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
  target->item(row)->setText(NumberText(ValueOf(BoxText(valueBox_))));
}

void NumberListPanel::Remove() {
  QListWidget* target = Target();
  if (!target) return;
  const int row = SelectedRow(*target);
  if (row < 0) return;
  delete target->takeItem(row);
  target->setCurrentRow(target->count() - 1);  // none when the list is empty
}

void NumberListPanel::Clear() {
  if (QListWidget* target = Target()) target->clear();
}
