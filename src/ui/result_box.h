#pragma once

#include <cstddef>
#include <string>

#include <QString>

class QMenu;
class QPlainTextEdit;
class QPoint;

// The multi-line result boxes of the tool windows. A text edit lays out and
// stores every line it is given, so a result of millions of lines (a summary
// of every row of a big table, a product of a big matrix) would freeze the
// window for seconds or minutes. A result box therefore shows at most
// kResultShownLines lines of at most kResultShownLineLength characters, followed by a
// line that says how long the whole result is; its right-click menu has
// "复制全部结果", which copies the whole result. Lines are never wrapped, so
// that no number is split: a longer line scrolls sideways.
constexpr std::size_t kResultShownLines = 10000;
constexpr std::size_t kResultShownLineLength = 4000;

// Shows text (lines ending in CR LF or LF) in the box.
void ShowResultText(QPlainTextEdit& box, std::string text);
// The whole text of the last ShowResultText, with LF line ends.
QString WholeResultText(const QPlainTextEdit& box);
// The right-click menu of a result box at point: the text edit's own menu,
// then "复制全部结果". The caller owns it.
QMenu* CreateResultMenu(QPlainTextEdit& box, const QPoint& point);
