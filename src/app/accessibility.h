#pragma once

class QWidget;

// Gives every button, radio button, group box, edit box, list and combo box
// of the window that has no accessible name yet one that says what it does:
// a button or radio button its caption without the spacing ("相  加" →
// "相加"), or its object name less the kind where the caption is symbols
// alone ("?" of "帮助按钮" → "帮助"), a group box its
// title (an untitled one the window's title), and an edit box, list or combo
// box the label on its left or just above it, which becomes its buddy (or,
// without such a label, its object name less the kind: "积分上限编辑框" →
// "积分上限").
void NameControlsForScreenReaders(QWidget& window);

// Sets the window's tab order to the reading order of its layout: the
// controls of each box top to bottom and, within a row, left to right; a
// group box's controls come together where the box stands. Tab leaves the
// window's multi-line boxes instead of typing a tab.
void OrderTabsByLayout(QWidget& window);
