#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include "entry_array.h"
#include "messages.h"
#include "number_list_panel.h"

class QAbstractButton;
class QListView;
class QWidget;
class RowNumberModel;
class RowValueModel;

// A two-dimensional array made by 创建 from two typed dimensions and edited
// one element at a time: the row list holds the row numbers 1 … p, the value
// list the values of the selected row, and the value box the selected value.
// The array itself is an EntryArray that outlives the window; the lists only
// show it, through list models that make each text when it is painted.
//
// Ctrl+V in either list, or in the value box with more than one cell on the
// clipboard, makes the array from a block copied from a spreadsheet (cells as
// SplitPastedBlock reads them). It is created as 创建 creates an array of the
// block's dimensions, under the same checks and messages, and then filled;
// an array that holds a value other than 0 is replaced only when the user
// says so. A single number pasted into a list is the selected value, as if
// typed into the value box.
class ArrayEntryPanel : public QObject {
 public:
  static constexpr std::int64_t kMaximumElements = 1000000;

  struct Controls {
    QWidget* firstDimensionBox = nullptr;   // QLineEdit or QPlainTextEdit
    // Null for a square array: the first dimension gives both, and a pasted
    // block that is not square is refused as a wrong dimension.
    QWidget* secondDimensionBox = nullptr;
    QAbstractButton* create = nullptr;
    QListView* rowList = nullptr;    // its model is the panel's
    QListView* valueList = nullptr;
    QWidget* valueBox = nullptr;
  };
  // The steps that differ between windows.
  struct Variant {
    // The message of a refused dimension; its icon also goes with the
    // message of an array too large to make.
    PanelMessage dimensionMessage{};
    // Which dimensions 创建 accepts; the default takes every positive one.
    std::function<bool(std::int32_t)> dimensionAccepted{};
    bool emptyListsBeforeChecks = false;
    // The dimensions are kept even when 创建 refuses them.
    bool keepRefusedDimensions = false;
    bool selectFirstRowAfterCreate = true;
    bool selectFirstValueOfRow = true;
    // Showing a row empties the value box, without storing anything.
    bool emptyValueBoxOnRow = false;
    // Selecting a value copies its text into the value box (which stores it back).
    bool copySelectedValue = true;
    // The value list takes the box's text as typed (when the whole text is a
    // number: a list never shows a text that is not one), or NumberToText of
    // its value.
    bool storeTextAsTyped = true;
  };

  ArrayEntryPanel(Controls controls, EntryArray& array, Messages& messages, Variant variant,
                  QObject* parent = nullptr);

  // Edits another array from now on: empties the value list and lists the
  // rows 1 … that array's row count.
  void SwitchArray(EntryArray& array);
  EntryArray& Array() const { return *array_; }

  void Create();
  // Ctrl+V in `source` (a list or the value box). Returns false where the
  // value box pastes the clipboard itself (nothing on it but blanks).
  bool Paste(QWidget* source);
  // Shows the values of the selected row (nothing when no row is selected).
  void ShowSelectedRow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // 创建 without its selection of the first row: makes an empty array of
  // the dimensions, or refuses them with a message and returns false.
  bool MakeArray(std::int32_t rows, std::int32_t columns);
  // Whether 创建 takes these dimensions (the count of elements aside).
  bool Accepts(std::int32_t rows, std::int32_t columns) const;
  void ListRows(std::int32_t count);
  void ShowValue(int valueRow);
  void StoreValue();
  // Whether (row, column) lies inside the array, whatever its dimensions say.
  bool Holds(int row, int column) const;

  Controls controls_;
  RowNumberModel* rows_ = nullptr;
  RowValueModel* values_ = nullptr;
  EntryArray* array_;
  Messages& messages_;
  Variant variant_;
  bool storing_ = true;
};
