/*
 * Drives one window with random user events, each drawn from a std::mt19937 seeded in the
 * constructor, so every random choice is fixed by the seed. Run repeats one step per event: Event
 * picks an action, processEvents lets the window react, the tidy hook runs, a window closed by a
 * closer button is shown again, and Check tests the rules. Each action helper returns a short
 * description, which Run keeps for the slowest event and for the failure text. The skipped, closer
 * and any-text name sets only filter what the actions touch and what Check reads.
 */
#include "monkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include "widget_texts.h"

namespace {

// Lists longer than this are checked at both ends and at the current item.
constexpr int kItemsCheckedAtEachEnd = 500;

// QTest types ASCII only; other characters arrive as key events with text alone.
void TypeCharacters(QWidget* box, const QString& text) {
  // Iterating a QString yields UTF-16 units, so each unit is sent as its own event.
  for (const QChar character : text) {
    // Below 0x80, keyClick can map the char to a key code.
    if (character.unicode() < 0x80) {
      QTest::keyClick(box, static_cast<char>(character.unicode()));
      continue;
    }
    // Key code 0 with only the text set: a widget that inserts the event's text still receives the
    // character. The press and the release are both delivered synchronously through sendEvent.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(box, &release);
  }
}

// Falls back to the class name when objectName is empty; an unnamed QPushButton reports
// "QPushButton".
std::string Name(const QWidget* widget) {
  const QString name = widget->objectName();
  return (name.isEmpty() ? QString(widget->metaObject()->className()) : name).toStdString();
}

}  // namespace

// The window is held by reference and must outlive the Monkey.
Monkey::Monkey(QWidget& window, std::uint32_t seed) : window_(window), random_(seed) {}

// Compiled once as a static. The first branch accepts blanks, a sign, digits with an optional
// point or a leading point, and an exponent with e, E, d or D. The second branch accepts 1.#INF,
// 1.#IND and 1.#QNAN, with an optional minus. Worked cases: "2e-017", " 1 ", "1." and "-1.#IND"
// match, while "" and "." do not, because the first branch needs a digit.
bool Monkey::IsNumberText(const QString& text) {
  static const QRegularExpression number(
      R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?\s*$|^-?1\.#(INF|IND|QNAN)$)");
  return number.match(text).hasMatch();
}

// findChildren searches all descendants. isVisible is false under a hidden ancestor, so widgets on
// hidden pages are never used.
template <typename Widget>
std::vector<Widget*> Monkey::Usable() const {
  std::vector<Widget*> usable;
  for (Widget* widget : window_.findChildren<Widget*>())
    if (widget->isVisible() && widget->isEnabled()) usable.push_back(widget);
  return usable;
}

Monkey::Report Monkey::Run(int events, std::chrono::milliseconds hangBound) {
  Report report;
  QElapsedTimer clock;
  // The counter lives in the report, so after a break it tells how many events ran.
  for (report.events = 0; report.events < events;) {
    // Restarted for each event, the clock measures Event plus the processEvents that follows it.
    clock.start();
    std::string event = Event();
    QApplication::processEvents();
    const std::chrono::milliseconds took(clock.elapsed());
    ++report.events;
    // The hook runs before the reopening and before Check.
    if (tidy_) tidy_();
    // Only a closer clicked in this event reopens the window. A window closed any other way stays
    // closed, and Check reports it.
    if (clickedCloser_ && !window_.isVisible()) {
      ++report.reopened;
      window_.show();
      window_.activateWindow();
    }
    // With >=, a tie moves the record to the later event. Since slowest starts at 0, the first
    // event always sets it.
    if (took >= report.slowest) {
      report.slowest = took;
      report.slowestEvent = event;
    }
    // Rule breaks from Check take precedence, and the hang bound is only reported when Check found
    // nothing.
    std::string failure = Check();
    if (failure.empty() && took > hangBound)
      failure = "the event took " + std::to_string(took.count()) + " ms";
    if (!failure.empty()) {
      // The event number is 1-based, because it was incremented above, e.g. "event 17 (click X):
      // …".
      report.failure = "event " + std::to_string(report.events) + " (" + event + "): " + failure;
      // Each list's item count is appended to help diagnose the failure.
      for (QListView* list : window_.findChildren<QListView*>())
        report.failure += "; " + Name(list) + " holds " + std::to_string(Count(*list));
      break;
    }
  }
  return report;
}

std::string Monkey::Event() {
  // Reset on every event, so a closer click counts only for the event that made it.
  clickedCloser_ = false;
  // Values 0 to 11 give weights of 4/12 for clicks, 3/12 for typing, 2/12 for list rows, and 1/12
  // each for combo boxes, focus moves and keys.
  switch (Below(12)) {
    case 0: case 1: case 2: case 3: return ClickButton();
    case 4: case 5: case 6: return TypeText();
    case 7: case 8: return SelectListItem();
    case 9: return ChooseInComboBox();
    case 10: return MoveFocus();
    default: return PressKey();
  }
}

std::string Monkey::ClickButton() {
  std::vector<QAbstractButton*> buttons;
  // QAbstractButton covers push, radio, check and tool buttons alike.
  for (QAbstractButton* button : Usable<QAbstractButton>())
    if (!skipped_.contains(button->objectName())) buttons.push_back(button);
  // No event is sent, but Run still counts this as one.
  if (buttons.empty()) return "no button to click";
  QAbstractButton* button = Pick(buttons);
  // Decided before the click, since the click may close the window.
  clickedCloser_ = closers_.contains(button->objectName());
  const std::string what = "click " + Name(button);
  QTest::mouseClick(button, Qt::LeftButton);
  return what;
}

QString Monkey::RandomText() {
  static const std::vector<QString> fixed = {
      "", "0", "1", "2", "3", "-1", "0.5", "-0", ".", "-", "1e308", "-1e308", "1e-320", "99999999999",
      "1000001", "1000", "25", "26", "50", "x", "abc", "１２３．５", "－７", "汉字", "数字",
      "1.#INF", "2e+020", "3.14159265358979", "sin(x)", "x*x", "1/x", "pow(x,2)", "\t", " 1 "};
  // Values 0 to 4: case 0 builds digits, case 1 builds mixed text, and the fixed list gets 3
  // chances in 5.
  switch (Below(5)) {
    case 0: {
      QString digits;
      // One time in four the run is 1 to 400 digits long; otherwise it is 1 to 18.
      const int length = 1 + Below(Below(4) == 0 ? 400 : 18);
      for (int i = 0; i < length; ++i) digits += QChar('0' + Below(10));
      // The position runs from 0 to length−1, so the point may come first (".123") but never last.
      if (Below(3) == 0) digits.insert(Below(length), '.');
      if (Below(4) == 0) digits.prepend('-');
      return digits;
    }
    case 1: {
      static const QString alphabet = "0123456789.-+*/eEx()abcXYZ,；：。１２３４５６７８９０ａｂ汉字计算器中文∞√";
      QString text;
      const int length = 1 + Below(12);
      // Each pick is one UTF-16 unit of the alphabet.
      for (int i = 0; i < length; ++i) text += alphabet[Below(alphabet.size())];
      return text;
    }
    default:
      return Pick(fixed);
  }
}

std::string Monkey::TypeText() {
  std::vector<QWidget*> boxes;
  for (QLineEdit* box : Usable<QLineEdit>())
    if (!box->isReadOnly()) boxes.push_back(box);
  for (QPlainTextEdit* box : Usable<QPlainTextEdit>())
    if (!box->isReadOnly()) boxes.push_back(box);
  if (boxes.empty()) return "no box to type into";
  QWidget* box = Pick(boxes);
  const QString text = RandomText();
  // Focus moves first, as a user's click would, so any focus handling of the box runs.
  box->setFocus(Qt::MouseFocusReason);
  // Two times in three the old text is replaced; otherwise the new text is inserted at the cursor.
  if (Below(3) != 0) {  // replace the text, as a user selecting it all would
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
  }
  TypeCharacters(box, text);
  // Only the first 40 characters appear in the description.
  return "type \"" + text.left(40).toStdString() + "\" into " + Name(box);
}

std::string Monkey::SelectListItem() {
  std::vector<QListView*> lists;
  // Empty lists are left out, so Below(Count) below never gets a bound of 0.
  for (QListView* list : Usable<QListView>())
    if (Count(*list) > 0) lists.push_back(list);
  if (lists.empty()) return "no list to select in";
  QListView* list = Pick(lists);
  // One time in three the last row is picked; otherwise the row is uniform over all rows.
  const int row = Below(3) == 0 ? Count(*list) - 1 : Below(Count(*list));
  // Scrolling first keeps the item's rect inside the viewport, where the click lands.
  list->scrollTo(list->model()->index(row, 0));
  const QRect place = ItemRect(*list, row);
  if (Below(4) == 0) {
    // One time in four a double-click is sent. Item views take mouse events on their viewport, at
    // the item's centre.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    return "double-click row " + std::to_string(row) + " of " + Name(list);
  }
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  return "select row " + std::to_string(row) + " of " + Name(list);
}

std::string Monkey::ChooseInComboBox() {
  const std::vector<QComboBox*> boxes = Usable<QComboBox>();
  // With no combo box, the event becomes a focus move instead.
  if (boxes.empty()) return MoveFocus();
  QComboBox* box = Pick(boxes);
  box->setFocus(Qt::MouseFocusReason);
  const bool down = Below(2) == 0;
  // Up or Down changes the current choice by one without opening the popup.
  QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
  return std::string(down ? "next" : "previous") + " choice in " + Name(box);
}

bool Monkey::Skipped(const QWidget* widget) const {
  // qobject_cast returns null for a null widget, so a missing focus widget counts as not skipped.
  // Only buttons can be skipped.
  return qobject_cast<const QAbstractButton*>(widget) && skipped_.contains(widget->objectName());
}

std::string Monkey::MoveFocus() {
  std::vector<QWidget*> focusable;
  // Collected before any Tab, from the widgets usable at this moment.
  for (QWidget* widget : Usable<QWidget>())
    if (widget->focusPolicy() != Qt::NoFocus && !Skipped(widget)) focusable.push_back(widget);
  // Half the time the Tab key is tried first.
  if (Below(2) == 0) {
    // Tab on, past the buttons left alone (Space or Enter would press them).
    for (int step = 0; step < 8; ++step) {
      // With no focus widget, the Tab goes to the window. At most 8 Tabs are pressed, stopping at
      // the first widget that is not skipped.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window_, Qt::Key_Tab);
      if (!Skipped(QApplication::focusWidget())) break;
    }
    // If 8 Tabs still end on a skipped button, the code falls through to focusing a random widget.
    if (!Skipped(QApplication::focusWidget())) return "Tab";
  }
  if (focusable.empty()) {
    window_.setFocus(Qt::OtherFocusReason);
    return "focus the window";
  }
  QWidget* widget = Pick(focusable);
  // The focus is reported as coming from Tab.
  widget->setFocus(Qt::TabFocusReason);
  return "focus " + Name(widget);
}

std::string Monkey::PressKey() {
  // Escape is left out: it closes a window, which the close buttons do too.
  static const std::vector<std::pair<Qt::Key, const char*>> keys = {
      {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},   {Qt::Key_Backspace, "Backspace"},
      {Qt::Key_Delete, "Delete"}, {Qt::Key_Plus, "+"},         {Qt::Key_Minus, "-"},
      {Qt::Key_Asterisk, "*"},    {Qt::Key_Slash, "/"},        {Qt::Key_Equal, "="},
      {Qt::Key_Period, "."},      {Qt::Key_5, "5"},            {Qt::Key_9, "9"},
      {Qt::Key_Space, "Space"},   {Qt::Key_Up, "Up"},          {Qt::Key_Down, "Down"},
      {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},        {Qt::Key_PageDown, "PageDown"}};
  const auto& [key, name] = Pick(keys);
  // Focus leaves a skipped button first, so Return or Space cannot press it.
  if (Skipped(QApplication::focusWidget())) MoveFocus();
  QWidget* target = QApplication::focusWidget();
  // The key goes to the window when nothing has focus, when focus is in another window such as a
  // help window, or when a skipped button still holds it.
  if (!target || target->window() != &window_ || Skipped(target)) target = &window_;
  QTest::keyClick(target, key);
  return std::string("key ") + name + " on " + Name(target);
}

std::string Monkey::Check() const {
  // Checks run in order: a modal window, then a closed window, then the list texts.
  if (QWidget* modal = QApplication::activeModalWidget())
    return "a modal window is open: " + modal->windowTitle().toStdString();
  if (!window_.isVisible()) return "the window has closed";
  for (QListView* list : window_.findChildren<QListView*>()) {
    if (anyTextLists_.contains(list->objectName())) continue;
    const int count = Count(*list);
    std::vector<int> rows;
    for (int row = 0; row < count; ++row) {
      // Lists of up to 1000 items are read in full. For a longer list, the loop jumps from row 500
      // to count−500; with 1200 items, rows 0–499 and 700–1199 are read.
      if (row == kItemsCheckedAtEachEnd && count > 2 * kItemsCheckedAtEachEnd) row = count - kItemsCheckedAtEachEnd;
      rows.push_back(row);
    }
    // The current row is read too, even when it was already checked.
    if (CurrentRow(*list) >= 0) rows.push_back(CurrentRow(*list));
    for (const int row : rows)
      if (!IsNumberText(ItemText(*list, row)))
        return Name(list) + " holds \"" + ItemText(*list, row).left(40).toStdString() + "\" at row " +
               std::to_string(row);
  }
  return {};
}
