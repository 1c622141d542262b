#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "messages.h"
#include "real_array.h"

class QAbstractButton;
class QAbstractItemView;
class QWidget;
class QListWidget;

// The row of a list's selected item, or -1 when no item is selected.
int SelectedRow(const QAbstractItemView& list);
// Makes the row current and selected (none for -1), as a click on it would.
void SelectRow(QAbstractItemView& list, int row);
// Every item of a list box, top to bottom, read with TextToNumber.
RealArray ReadNumbers(const QListWidget& list);
// Replaces the items of a list box by NumberToText of each value.
void ShowNumbers(QListWidget& list, const std::vector<double>& values);

// "粘贴的内容不是有效的数值": the clipboard held something a panel cannot paste.
void ShowPasteRefusal(Messages& messages);

// A message box a window shows when a panel refuses something.
struct PanelMessage {
  std::string text;
  MessageIcon icon = MessageIcon::None;
};

// One or more lists of numbers edited through a value box and the buttons
// 添加, 修改, 删除 and 清空, which act on the target list. Items are always
// NumberToText of the value read, so a list never holds text that is not a
// number.
//
// The target: with one list it is that list. A radio button can name the
// lists it stands for (AddRadioChoice); the checked one decides. Where more
// than one list remains, the one that most recently received the keyboard
// focus decides (the focus target, which a window can also set itself).
class NumberListPanel : public QObject {
 public:
  struct Buttons {
    QAbstractButton* add = nullptr;
    QAbstractButton* modify = nullptr;
    QAbstractButton* remove = nullptr;
    QAbstractButton* clear = nullptr;  // may be null where the window clears otherwise
  };
  // The steps of 添加 that differ between windows.
  struct Variant {
    bool selectAddedItem = true;
    bool emptyValueBoxAfterAdd = true;  // and give it the keyboard focus
  };
  struct Capacity {
    int maximumItems = 0;
    PanelMessage message{};
  };

  // valueBox is a QLineEdit or a QPlainTextEdit.
  NumberListPanel(QWidget* valueBox, Buttons buttons, Messages& messages, Variant variant,
                  QObject* parent = nullptr);

  // Adds a list; returns its index among the panel's lists.
  int AddList(QListWidget* list, std::optional<Capacity> capacity = std::nullopt);
  // While radio is checked, the target is one of these lists.
  void AddRadioChoice(QAbstractButton* radio, std::vector<int> lists);

  int FocusTarget() const { return focusTarget_; }
  void SetFocusTarget(int list) { focusTarget_ = list; }
  // Called whenever a list's receiving the focus makes it the focus target.
  void OnFocusTargetChanged(std::function<void(int)> handler) { focusTargetChanged_ = std::move(handler); }

  QListWidget* List(int index) const { return lists_[index].widget; }
  QListWidget* Target() const;
  RealArray Values(int list) const { return ReadNumbers(*List(list)); }

  void Add();
  void Modify();
  void Remove();
  void Clear();

  // Ctrl+V in `source` (a list or the value box). Returns false where the
  // value box pastes the clipboard itself (nothing on it that splits into
  // numbers).
  bool Paste(QWidget* source);
  // Ctrl+C in a list: every item, one per line.
  static void CopyItems(const QListWidget& list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ListEntry {
    QListWidget* widget;
    std::optional<Capacity> capacity;
  };
  struct RadioChoice {
    QAbstractButton* radio;
    std::vector<int> lists;
  };
  std::vector<int> Candidates() const;
  const ListEntry& EntryOf(const QListWidget* list) const;
  // Appends the numbers to the target with the rules of 添加, up to its capacity.
  void AppendNumbers(const std::vector<std::string>& numbers);

  QWidget* valueBox_;
  Messages& messages_;
  Variant variant_;
  std::vector<ListEntry> lists_;
  std::vector<RadioChoice> radioChoices_;
  int focusTarget_ = 0;
  std::function<void(int)> focusTargetChanged_;
};
