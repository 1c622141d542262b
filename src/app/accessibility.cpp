#include "accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace {

QString WithoutSpacing(QString text) {
  text.remove(QChar(' ')).remove(QChar(0x3000)).remove(QChar('&'));
  text = text.trimmed();
  // A label's trailing colon or arrow points at its box and is not read.
  static const QString kPointers = QString::fromUtf8(":：→↓");
  while (!text.isEmpty() && kPointers.contains(text.back())) text.chop(1);
  return text;
}

// "积分上限编辑框" → "积分上限".
QString NameFromObjectName(const QWidget& widget) {
  QString name = widget.objectName();
  for (const char* kind : {"编辑框", "列表框", "组合框", "超级按钮", "按钮", "单选框"}) {
    if (name.endsWith(QString(kind))) {
      name.chop(QString(kind).size());
      break;
    }
  }
  return name;
}

// A caption of symbols alone ("?", "×", "+/-") says nothing when read aloud;
// the button's object name does ("帮助按钮" → "帮助").
QString ButtonName(const QAbstractButton& button) {
  const QString text = WithoutSpacing(button.text());
  const bool readable = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
  return readable ? text : NameFromObjectName(button);
}

bool TakesTypedOrChosenValues(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)) return false;
  return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
         qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

bool Overlap(int firstStart, int firstEnd, int secondStart, int secondEnd) {
  return firstStart < secondEnd && secondStart < firstEnd;
}

// The label among the box's siblings that names it: the nearest one on its
// left in the same row, else the nearest one just above it.
QLabel* LabelOf(const QWidget& box) {
  if (!box.parentWidget()) return nullptr;
  const QRect area = box.geometry();
  constexpr int kNearAbove = 30;
  QLabel* left = nullptr;
  QLabel* above = nullptr;
  for (QLabel* label : box.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->isHidden() || WithoutSpacing(label->text()).isEmpty()) continue;
    const QRect at = label->geometry();
    if (at.right() <= area.left() + 2 && Overlap(at.top(), at.bottom(), area.top(), area.bottom())) {
      if (!left || at.right() > left->geometry().right()) left = label;
    } else if (at.bottom() <= area.top() + 2 && area.top() - at.bottom() <= kNearAbove &&
               Overlap(at.left(), at.right(), area.left(), area.right())) {
      if (!above || at.bottom() > above->geometry().bottom()) above = label;
    }
  }
  return left ? left : above;
}

void Name(QWidget& widget, const QString& name) {
  if (widget.accessibleName().isEmpty() && !name.isEmpty()) widget.setAccessibleName(name);
}

// Hidden controls are ordered too: a window shows some of them later, and
// Tab passes over them while they are hidden.
bool CanTakeTabFocus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

bool HoldsTabStop(const QWidget& widget) {
  if (CanTakeTabFocus(widget)) return true;
  for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (HoldsTabStop(*child)) return true;
  return false;
}

// The direct children of `container` that are or hold tab stops, in reading
// order: rows top to bottom, each row left to right. A row is the widgets
// that start above the middle of the first line of its first widget, so that
// a tall list does not swallow the rows beside it.
std::vector<QWidget*> InReadingOrder(const QWidget& container) {
  std::vector<QWidget*> items;
  for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && HoldsTabStop(*child)) items.push_back(child);
  std::stable_sort(items.begin(), items.end(),
                   [](QWidget* a, QWidget* b) { return a->geometry().top() < b->geometry().top(); });
  std::vector<QWidget*> ordered;
  for (auto row = items.begin(); row != items.end();) {
    const QRect first = (*row)->geometry();
    constexpr int kLineHeight = 24;
    const int rowEnd = first.top() + std::min(first.height(), kLineHeight) / 2;
    auto next = std::find_if(row, items.end(), [&](QWidget* w) { return w->geometry().top() > rowEnd; });
    std::stable_sort(row, next, [](QWidget* a, QWidget* b) { return a->geometry().left() < b->geometry().left(); });
    ordered.insert(ordered.end(), row, next);
    row = next;
  }
  return ordered;
}

void AppendTabStops(const QWidget& container, std::vector<QWidget*>& stops) {
  for (QWidget* item : InReadingOrder(container)) {
    if (CanTakeTabFocus(*item))
      stops.push_back(item);
    else
      AppendTabStops(*item, stops);
  }
}

}  // namespace

void NameControlsForScreenReaders(QWidget& window) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    Name(*button, ButtonName(*button));
  }
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
    const QString title = WithoutSpacing(box->title());
    Name(*box, title.isEmpty() ? WithoutSpacing(window.windowTitle()) : title);
  }
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!TakesTypedOrChosenValues(*widget) || !widget->accessibleName().isEmpty()) continue;
    if (QLabel* label = LabelOf(*widget)) {
      if (!label->buddy()) label->setBuddy(widget);
      Name(*widget, WithoutSpacing(label->text()));
    } else {
      Name(*widget, NameFromObjectName(*widget));
    }
  }
}

void OrderTabsByLayout(QWidget& window) {
  // Tab leaves a text box rather than typing a tab, which no box here takes.
  for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>()) box->setTabChangesFocus(true);
  std::vector<QWidget*> stops;
  AppendTabStops(window, stops);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}
