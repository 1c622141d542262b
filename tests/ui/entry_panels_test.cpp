// The entry panels and the edit-box input kinds, driven through a small form
// of ordinary controls as a tool window would build it.
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <string>

#include "array_entry_panel.h"
#include "case_name.h"
#include "input_kinds.h"
#include "number_list_panel.h"
#include "widget_texts.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;

// A window of loose controls; tests place what they need on it.
class PanelForm : public QWidget {
 public:
  // Large enough for the controls the tests place on it; Make shows each child as it is created.
  PanelForm() { resize(400, 300); }
  template <typename Control>
  Control* Make() {
    // Owned by the form through its Qt parent, so it is deleted along with the form at the end of
    // each test.
    auto* control = new Control(this);
    control->show();
    return control;
  }
  QListWidget* List() { return Make<QListWidget>(); }
  QPushButton* Button() { return Make<QPushButton>(); }
};

class FormTest : public WindowTest {
 protected:
  // Shown and active, so focus changes and key clicks reach the controls on the form.
  FormTest() {
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // processEvents delivers the focus-in and focus-out events at once, so a number box's rewrite on
  // leaving has already happened when the next line checks it.
  void Focus(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  // The box gets focus first, so the keys pass through its key filter the way a user's typing
  // would.
  void Type(QWidget* box, const QString& keys) {
    Focus(box);
    QTest::keyClicks(box, keys);
  }
  // Empties the box, then types.
  void Retype(QLineEdit* box, const QString& keys) {
    box->clear();
    Type(box, keys);
  }

  PanelForm form;
};

// ---------------------------------------------------------------- input kinds

struct TypedKeys {
  const char* name;
  InputKind kind;
  const char* keys;
  const char* shown;
};

class InputKindKeys : public FormTest, public testing::WithParamInterface<TypedKeys> {};

// The same keys go into a QLineEdit and a QPlainTextEdit, so each kind must filter both box types
// alike.
TEST_P(InputKindKeys, KeepOnlyTheAcceptedCharacters) {
  auto* line = form.Make<QLineEdit>();
  auto* plain = form.Make<QPlainTextEdit>();
  for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(plain)}) {
    SetInputKind(box, GetParam().kind);
    Type(box, GetParam().keys);
    EXPECT_EQ(BoxText(box), GetParam().shown) << box->metaObject()->className();
  }
}

// "1a.-,2 e" shows the filters side by side: whole-number keys keep digits and the minus ("1-2"),
// decimal keys also keep the point and e ("1.-2e"), and the number box keeps an exponent's E and +
// but drops a and x.
INSTANTIATE_TEST_SUITE_P(
    Boxes, InputKindKeys,
    testing::Values(TypedKeys{"free_takes_everything", InputKind::Free, "1a.-,2 ", "1a.-,2 "},
                    TypedKeys{"whole_number_keys", InputKind::WholeNumberKeys, "1a.-,2 e", "1-2"},
                    TypedKeys{"decimal_keys", InputKind::DecimalKeys, "1a.-,2 e", "1.-2e"},
                    TypedKeys{"decimal_keys_take_an_exponent", InputKind::DecimalKeys, "2e-17", "2e-17"},
                    TypedKeys{"number_box", InputKind::NumberBox, "-1a.5x", "-1.5"},
                    TypedKeys{"number_box_takes_an_exponent", InputKind::NumberBox, "1E+3", "1E+3"},
                    TypedKeys{"read_only", InputKind::ReadOnly, "12", ""}),
    kCaseName);

// From "123", Backspace leaves "12", Left puts the caret between 1 and 2, and Backspace removes
// the 1, leaving "2", so editing keys pass the filter.
TEST_F(FormTest, ControlKeysStillEditARestrictedBox) {
  auto* box = form.Make<QLineEdit>();
  SetInputKind(box, InputKind::WholeNumberKeys);
  Type(box, "123");
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Left);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "2");
}

// insert() sets text without key presses, and the filter acts only on keys, so the comma stays.
TEST_F(FormTest, PastedTextIsNotFiltered) {
  auto* box = form.Make<QLineEdit>();
  SetInputKind(box, InputKind::WholeNumberKeys);
  box->insert("1,2");
  EXPECT_EQ(box->text(), "1,2");
}

struct FocusOutRewrite {
  const char* name;
  const char* text;
  const char* rewritten;
};

class NumberBoxFocusOut : public FormTest, public testing::WithParamInterface<FocusOutRewrite> {};

// The box gets focus before its text is set, so moving to elsewhere is a real focus-out for each
// box in turn.
TEST_P(NumberBoxFocusOut, RewritesTheTextAsItsNumber) {
  auto* line = form.Make<QLineEdit>();
  auto* plain = form.Make<QPlainTextEdit>();
  auto* elsewhere = form.Make<QLineEdit>();
  for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(plain)}) {
    SetInputKind(box, InputKind::NumberBox);
    Focus(box);
    SetBoxText(box, GetParam().text);
    Focus(elsewhere);
    EXPECT_EQ(BoxText(box), GetParam().rewritten) << box->metaObject()->className();
  }
}

// Trailing zeros go and an exponent is written out in full; 17 threes come back with 13 decimal
// places; zero, minus zero and non-numbers leave the box empty.
INSTANTIATE_TEST_SUITE_P(Boxes, NumberBoxFocusOut,
                         testing::Values(FocusOutRewrite{"trailing_zero", "2.50", "2.5"},
                                         FocusOutRewrite{"exponent", "1e3", "1000"},
                                         FocusOutRewrite{"zero_empties", "0", ""},
                                         FocusOutRewrite{"minus_zero_empties", "-0.0", ""},
                                         FocusOutRewrite{"not_a_number_empties", "abc", ""},
                                         FocusOutRewrite{"third", "0.33333333333333333", "0.3333333333333"},
                                         FocusOutRewrite{"empty_stays", "", ""}),
                         kCaseName);

// Decimal keys filter typing but never rewrite, so "2.50" stays as set.
TEST_F(FormTest, OnlyANumberBoxRewritesOnFocusOut) {
  auto* box = form.Make<QLineEdit>();
  auto* elsewhere = form.Make<QLineEdit>();
  SetInputKind(box, InputKind::DecimalKeys);
  Focus(box);
  box->setText("2.50");
  Focus(elsewhere);
  EXPECT_EQ(box->text(), "2.50");
}

// ---------------------------------------------------------- NumberListPanel

class NumberListTest : public FormTest {
 protected:
  // Replaces any earlier panel and uses the default Variant when none is given; the controls are
  // the members below, already on the form.
  NumberListPanel& MakePanel(NumberListPanel::Variant variant = {}) {
    panel = std::make_unique<NumberListPanel>(
        value, NumberListPanel::Buttons{add, modify, remove, clear}, messages, variant);
    return *panel;
  }
  // Each text goes into the value box and is added with the add button, in the given order.
  void AddValues(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
      value->setText(text);
      Click(add);
    }
  }

  // Made in declaration order as the fixture is built; form, from the base class, already exists
  // by then.
  QLineEdit* value = form.Make<QLineEdit>();
  QPushButton* add = form.Button();
  QPushButton* modify = form.Button();
  QPushButton* remove = form.Button();
  QPushButton* clear = form.Button();
  QListWidget* first = form.List();
  QListWidget* second = form.List();
  QListWidget* third = form.List();
  std::unique_ptr<NumberListPanel> panel;
};

struct AddedText {
  const char* name;
  const char* typed;
  const char* stored;
};

class NumberListAdd : public NumberListTest, public testing::WithParamInterface<AddedText> {};

// With a single list, the typed text is converted and stored as its number text.
TEST_P(NumberListAdd, StoresTheNumberTextOfTheValue) {
  MakePanel().AddList(first);
  value->setText(GetParam().typed);
  Click(add);
  EXPECT_EQ(Items(*first), QStringList{GetParam().stored});
}

// "abc" and an empty box are stored as 0, full-width digits are read as ASCII, and 0.00001 is
// stored in exponent form.
INSTANTIATE_TEST_SUITE_P(Texts, NumberListAdd,
                         testing::Values(AddedText{"trailing_zero", "2.50", "2.5"},
                                         AddedText{"not_a_number", "abc", "0"},
                                         AddedText{"empty", "", "0"},
                                         AddedText{"exponent", "1e3", "1000"},
                                         AddedText{"full_width", "１２．５", "12.5"},
                                         AddedText{"tiny", "0.00001", "1e-005"}),
                         kCaseName);

// Default variant: after adding 1 and 2, the new item at row 1 is selected, and the value box is
// emptied and focused for the next number.
TEST_F(NumberListTest, AddSelectsTheNewItemAndEmptiesTheValueBoxWhenTheVariantSaysSo) {
  MakePanel().AddList(first);
  AddValues({"1", "2"});
  EXPECT_EQ(SelectedRow(*first), 1);
  EXPECT_EQ(value->text(), "");
  EXPECT_TRUE(value->hasFocus());
}

TEST_F(NumberListTest, AddCanLeaveTheSelectionAndTheValueBoxAlone) {
  // Both options are off, and the focus is on the list before the adds.
  MakePanel({.selectAddedItem = false, .emptyValueBoxAfterAdd = false}).AddList(first);
  Focus(first);
  AddValues({"1", "2"});
  EXPECT_EQ(SelectedRow(*first), -1);
  EXPECT_EQ(value->text(), "2");
  EXPECT_FALSE(value->hasFocus());
}

// Only row 1 changes, to 7.5, and the value box keeps the text as typed; with no selection Modify
// changes nothing.
TEST_F(NumberListTest, ModifyRewritesTheSelectedItemOnly) {
  MakePanel().AddList(first);
  AddValues({"1", "2", "3"});
  first->setCurrentRow(1);
  value->setText("7.50");
  Click(modify);
  EXPECT_EQ(Items(*first), (QStringList{"1", "7.5", "3"}));
  EXPECT_EQ(value->text(), "7.50");

  first->clearSelection();
  value->setText("9");
  Click(modify);
  EXPECT_EQ(Items(*first), (QStringList{"1", "7.5", "3"}));
}

// Deleting row 1 of 1, 2, 3 leaves 1, 3 with the last row, 1, selected; deleting until nothing
// remains leaves no selection.
TEST_F(NumberListTest, DeleteRemovesTheSelectedItemAndSelectsTheLast) {
  MakePanel().AddList(first);
  AddValues({"1", "2", "3"});
  first->setCurrentRow(1);
  Click(remove);
  EXPECT_EQ(Items(*first), (QStringList{"1", "3"}));
  EXPECT_EQ(SelectedRow(*first), 1);

  first->setCurrentRow(0);
  Click(remove);
  Click(remove);
  EXPECT_TRUE(Items(*first).isEmpty());
  EXPECT_EQ(SelectedRow(*first), -1);
}

// Without a selection Delete removes nothing and shows no message.
TEST_F(NumberListTest, DeleteWithoutSelectionChangesNothing) {
  MakePanel().AddList(first);
  AddValues({"1", "2"});
  first->clearSelection();
  Click(remove);
  EXPECT_EQ(Items(*first), (QStringList{"1", "2"}));
  EXPECT_TRUE(messages.shown.empty());
}

// SetFocusTarget takes the index AddList returned; the clear button empties only the current
// target.
TEST_F(NumberListTest, ClearEmptiesOnlyTheTarget) {
  MakePanel();
  panel->AddList(first);
  panel->AddList(second);
  panel->SetFocusTarget(0);
  AddValues({"1"});
  panel->SetFocusTarget(1);
  AddValues({"2"});
  Click(clear);
  EXPECT_EQ(Items(*first), QStringList{"1"});
  EXPECT_TRUE(Items(*second).isEmpty());
}

// Capacity 2: the third add is refused with the given message and the list keeps 1 and 2.
TEST_F(NumberListTest, AddAtCapacityShowsTheMessageAndKeepsTheList) {
  MakePanel().AddList(first, NumberListPanel::Capacity{2, {"数组成员最大为2", MessageIcon::Warning}});
  AddValues({"1", "2", "3"});
  EXPECT_EQ(Items(*first), (QStringList{"1", "2"}));
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"数组成员最大为2", MessageIcon::Warning}}));
}

// Before any focus the target is list 0; focusing a list makes it the target and reports its
// index, while the focus moving to the value box during an add leaves the target alone, so the
// callback sees 1 then 0.
TEST_F(NumberListTest, FocusRuleFollowsTheListThatLastHadTheFocus) {
  MakePanel();
  panel->AddList(first);
  panel->AddList(second);
  std::vector<int> reported;
  panel->OnFocusTargetChanged([&](int list) { reported.push_back(list); });
  EXPECT_EQ(panel->Target(), first);  // before any focus: the window's setting
  Focus(second);
  AddValues({"1"});  // the value box has the focus now; the target stays
  AddValues({"2"});
  Focus(first);
  AddValues({"3"});
  EXPECT_EQ(Items(*first), QStringList{"3"});
  EXPECT_EQ(Items(*second), (QStringList{"1", "2"}));
  EXPECT_EQ(reported, (std::vector<int>{1, 0}));
}

TEST_F(NumberListTest, ClickingAListMakesItTheTarget) {
  MakePanel();
  panel->AddList(first);
  panel->AddList(second);
  QTest::mouseClick(second->viewport(), Qt::LeftButton);
  EXPECT_EQ(panel->Target(), second);
}

// single maps to first; pair maps to second and third, and within pair the focus target decides.
// Trace: 1 goes to first; with pair checked, 3 goes to third, the focus target set above; focusing
// second sends 2 and 22 there; focusing first changes nothing, since first shares no choice;
// checking single sends 11 to first.
TEST_F(NumberListTest, RadioRuleChoosesAndFocusDecidesWithinAChoice) {
  auto* single = form.Make<QRadioButton>();
  auto* pair = form.Make<QRadioButton>();
  MakePanel();
  const int one = panel->AddList(first);
  const int two = panel->AddList(second);
  const int three = panel->AddList(third);
  panel->AddRadioChoice(single, {one});
  panel->AddRadioChoice(pair, {two, three});
  panel->SetFocusTarget(three);

  single->setChecked(true);
  AddValues({"1"});
  pair->setChecked(true);
  AddValues({"3"});
  Focus(second);
  AddValues({"2"});
  Focus(first);  // not shared with another list: leaves the focus target alone
  EXPECT_EQ(panel->FocusTarget(), two);
  AddValues({"22"});
  single->setChecked(true);
  AddValues({"11"});

  EXPECT_EQ(Items(*first), (QStringList{"1", "11"}));
  EXPECT_EQ(Items(*second), (QStringList{"2", "22"}));
  EXPECT_EQ(Items(*third), QStringList{"3"});
}

// ShowNumbers writes 1/3 with 13 decimal places; ReadNumbers reads "abc" as 0 and "2e2" as 200,
// and an empty list gives an empty array.
TEST(ListNumbers, ReadAndShowThroughTheNumberTexts) {
  QListWidget list;
  ShowNumbers(list, {1.5, 1.0 / 3, 0});
  EXPECT_EQ(Items(list), (QStringList{"1.5", "0.3333333333333", "0"}));
  list.addItem("abc");
  list.addItem("2e2");
  EXPECT_EQ(ReadNumbers(list).Values(), (std::vector<double>{1.5, 0.3333333333333, 0, 0, 200}));
  EXPECT_EQ(ReadNumbers(QListWidget()), RealArray::FromValues({}));
}

// ----------------------------------------------------------- ArrayEntryPanel

const PanelMessage kZeroMessage{"创建的第一维或第二维不能为0", MessageIcon::Warning};

// The panel takes two dimension boxes, a create button, a row list, a value list and a value box,
// writes into array and shows its messages through messages.
class ArrayEntryTest : public FormTest {
 protected:
  ArrayEntryPanel& MakePanel(ArrayEntryPanel::Variant variant) {
    panel = std::make_unique<ArrayEntryPanel>(
        ArrayEntryPanel::Controls{first, second, create, rows, values, value}, array, messages,
        std::move(variant));
    return *panel;
  }
  // Only the message is set; every other option keeps its default.
  static ArrayEntryPanel::Variant Statistics() { return {.dimensionMessage = kZeroMessage}; }
  // Lists are emptied before the checks, refused dimensions stay in array, no first row is
  // selected after create, choosing a row empties the value box, and a number is stored in its
  // normalised form.
  static ArrayEntryPanel::Variant Matrix() {
    return {.dimensionMessage = {"错误：第一维或第二维存在0成员", MessageIcon::Error},
            .emptyListsBeforeChecks = true,
            .keepRefusedDimensions = true,
            .selectFirstRowAfterCreate = false,
            .emptyValueBoxOnRow = true,
            .storeTextAsTyped = false};
  }
  // Fills both dimension boxes and clicks create.
  void CreateArray(const char* p, const char* q) {
    first->setText(p);
    second->setText(q);
    Click(create);
  }
  // Clicks the centre of that row's item, as a user selecting it would.
  void Select(QListView* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ItemRect(*list, row).center());
  }

  QLineEdit* first = form.Make<QLineEdit>();
  QLineEdit* second = form.Make<QLineEdit>();
  QPushButton* create = form.Button();
  QListView* rows = form.Make<QListView>();
  QListView* values = form.Make<QListView>();
  QLineEdit* value = form.Make<QLineEdit>();
  EntryArray array;
  std::unique_ptr<ArrayEntryPanel> panel;
};

// 2 by 3: the rows list shows 1 and 2 with the first selected, the values list shows that row's
// three zeros with the first selected, and array holds a 2×3 zero matrix.
TEST_F(ArrayEntryTest, CreateListsTheRowsAndShowsTheFirstRow) {
  MakePanel(Statistics());
  CreateArray("2", "3");
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2"}));
  EXPECT_EQ(SelectedRow(*rows), 0);
  EXPECT_EQ(Items(*values), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(SelectedRow(*values), 0);
  EXPECT_EQ(array.values, RealArray::Matrix(2, 3));
  EXPECT_EQ(array.rows, 2);
  EXPECT_EQ(array.columns, 3);
  Select(rows, 1);
  EXPECT_EQ(Items(*values), (QStringList{"0", "0", "0"}));
}

// 2.9 and 3.9 become 2 and 3.
TEST_F(ArrayEntryTest, DimensionsAreTruncatedTowardZero) {
  MakePanel(Statistics());
  CreateArray("2.9", "3.9");
  EXPECT_EQ(array.values, RealArray::Matrix(2, 3));
}

struct RefusedDimensions {
  const char* name;
  const char* first;
  const char* second;
  const char* message;
};

class ArrayEntryRefusal : public ArrayEntryTest, public testing::WithParamInterface<RefusedDimensions> {};

// The 2×2 create selects row 1 and its first value, so typing 5 stores it at (0, 0); the refused
// create must leave that value, the dimensions and both lists as they were.
TEST_P(ArrayEntryRefusal, KeepsTheOldArrayAndLists) {
  MakePanel(Statistics());
  CreateArray("2", "2");
  value->setText("5");
  CreateArray(GetParam().first, GetParam().second);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().message, MessageIcon::Warning}}));
  EXPECT_EQ(array.values.Values(), (std::vector<double>{5, 0, 0, 0}));
  EXPECT_EQ(array.rows, 2);
  EXPECT_EQ(array.columns, 2);
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2"}));
  EXPECT_EQ(Items(*values), (QStringList{"5", "0"}));
}

constexpr const char* kTooMany = "数组成员过多（最多1000000个）";

// Zero, fractions below one, empty, non-numeric and negative dimensions give the zero message;
// products above 1,000,000 give kTooMany: 1001 × 1000 = 1,001,000, 1e10 × 1e10, and 2,000,000 × 1.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, ArrayEntryRefusal,
    testing::Values(RefusedDimensions{"zero_rows", "0", "3", kZeroMessage.text.c_str()},
                    RefusedDimensions{"zero_columns", "3", "0", kZeroMessage.text.c_str()},
                    RefusedDimensions{"fraction_below_one", "0.5", "3", kZeroMessage.text.c_str()},
                    RefusedDimensions{"empty", "", "", kZeroMessage.text.c_str()},
                    RefusedDimensions{"not_a_number", "abc", "2", kZeroMessage.text.c_str()},
                    RefusedDimensions{"negative_rows", "-2", "3", kZeroMessage.text.c_str()},
                    RefusedDimensions{"negative_both", "-2", "-3", kZeroMessage.text.c_str()},
                    RefusedDimensions{"a_thousand_too_many", "1001", "1000", kTooMany},
                    RefusedDimensions{"billions_from_1e10", "1e10", "1e10", kTooMany},
                    RefusedDimensions{"one_huge_dimension", "2000000", "1", kTooMany}),
    kCaseName);

// 1000 × 1000 is exactly the limit, is accepted and lists 1000 rows.
TEST_F(ArrayEntryTest, AMillionElementsAreAccepted) {
  MakePanel(Statistics());
  CreateArray("1000", "1000");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(array.values.Size(), 1000000u);
  EXPECT_EQ(Count(*rows), 1000);
}

// Row 1, value 2 of a 2×3 array is stored row-major at 1 × 3 + 2 = 5; choosing row 1 again shows
// the 7 once more.
TEST_F(ArrayEntryTest, TypingStoresTheElementOfTheSelectedRowAndValue) {
  MakePanel(Statistics());
  CreateArray("2", "3");
  Select(rows, 1);
  Select(values, 2);
  Retype(value, "7");
  EXPECT_EQ(Items(*values), (QStringList{"0", "0", "7"}));
  EXPECT_EQ(array.values.Values(), (std::vector<double>{0, 0, 0, 0, 0, 7}));
  Select(rows, 0);
  EXPECT_EQ(Items(*values), (QStringList{"0", "0", "0"}));
  Select(rows, 1);
  EXPECT_EQ(Items(*values), (QStringList{"0", "0", "7"}));
}

// Selecting a value copies its text as typed, "2.50", into the box, while the array holds 2.5.
TEST_F(ArrayEntryTest, SelectingAValueCopiesItIntoTheValueBox) {
  MakePanel(Statistics());
  CreateArray("1", "2");
  Select(values, 1);
  Retype(value, "2.50");
  Select(values, 0);
  EXPECT_EQ(value->text(), "0");
  Select(values, 1);
  EXPECT_EQ(value->text(), "2.50");
  EXPECT_EQ(array.values.At(0, 1), 2.5);
}

// Setting the text alone stores it; this variant keeps "1e3" as typed but shows "abc" as 0, "１２"
// as 12 and "2.50x" as 2.5.
TEST_F(ArrayEntryTest, TextAsTypedOrNormalisedByVariant) {
  MakePanel(Statistics());
  CreateArray("1", "1");
  Retype(value, "abc");
  EXPECT_EQ(Items(*values), QStringList{"0"}) << "a text that is no number is shown as its value";
  EXPECT_EQ(array.values.At(0, 0), 0);
  value->setText("1e3");
  EXPECT_EQ(Items(*values), QStringList{"1e3"});
  value->setText("１２");
  EXPECT_EQ(Items(*values), QStringList{"12"});
  value->setText("2.50x");
  EXPECT_EQ(Items(*values), QStringList{"2.5"});
  EXPECT_EQ(array.values.At(0, 0), 2.5);

  // A second panel on the same controls, with the matrix variant, which stores "1e3" as 1000.
  MakePanel(Matrix());
  CreateArray("1", "1");
  Select(rows, 0);
  value->setText("1e3");
  EXPECT_EQ(Items(*values), QStringList{"1000"});
  EXPECT_EQ(array.values.At(0, 0), 1000);
}

// The matrix variant selects no row after create, so the typed 4 has nowhere to go.
TEST_F(ArrayEntryTest, NothingIsStoredWithoutASelectedRowAndValue) {
  MakePanel(Matrix());
  CreateArray("2", "2");
  value->setText("4");
  EXPECT_EQ(array.values, RealArray::Matrix(2, 2));
  EXPECT_TRUE(Items(*values).isEmpty());
}

// The lists are emptied before the checks, so a refused 0 × 4 leaves them empty; its dimensions
// stay in rows and columns while values keep the old 2×3 matrix.
TEST_F(ArrayEntryTest, MatrixVariantEmptiesListsFirstAndKeepsRefusedDimensions) {
  MakePanel(Matrix());
  CreateArray("2", "3");
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2"}));
  EXPECT_EQ(SelectedRow(*rows), -1);
  EXPECT_TRUE(Items(*values).isEmpty());

  Select(rows, 0);
  CreateArray("0", "4");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"错误：第一维或第二维存在0成员", MessageIcon::Error}}));
  EXPECT_TRUE(Items(*rows).isEmpty());
  EXPECT_TRUE(Items(*values).isEmpty());
  EXPECT_EQ(array.rows, 0);
  EXPECT_EQ(array.columns, 4);
  EXPECT_EQ(array.values, RealArray::Matrix(2, 3));

  CreateArray("2000", "2000");
  EXPECT_EQ(messages.shown.back(), (Message{kTooMany, MessageIcon::Error}));
}

// The too-large refusal, unlike the zero one, leaves both lists as they were.
TEST_F(ArrayEntryTest, MatrixVariantKeepsItsListsWhenTheArrayIsTooLarge) {
  MakePanel(Matrix());
  CreateArray("2", "3");
  Select(rows, 1);
  CreateArray("1e10", "1e10");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{kTooMany, MessageIcon::Error}}));
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2"}));
  EXPECT_EQ(Items(*values), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(array.values, RealArray::Matrix(2, 3));
  // 1e10 held in 32 bits: 10,000,000,000 − 2 × 4,294,967,296 = 1,410,065,408.
  EXPECT_EQ(array.rows, 1410065408);  // the refused dimensions are kept
}

// Choosing row 1 empties the box and selects its first value, but the emptied box stores nothing,
// so row 0 still holds 1.5.
TEST_F(ArrayEntryTest, MatrixVariantEmptiesTheValueBoxOnARowWithoutStoring) {
  MakePanel(Matrix());
  CreateArray("2", "2");
  Select(rows, 0);
  Select(values, 1);
  Retype(value, "1.5");
  Select(rows, 1);
  EXPECT_EQ(value->text(), "");
  EXPECT_EQ(SelectedRow(*values), 0);
  EXPECT_EQ(array.values.Values(), (std::vector<double>{0, 1.5, 0, 0}));
  Select(rows, 0);
  EXPECT_EQ(Items(*values), (QStringList{"0", "1.5"}));
}

// A power of two has one set bit, so d & (d − 1) is 0: 4 & 3 = 0 is accepted, 6 & 5 = 4 is
// refused, and d >= 2 turns away 1, 0 and negatives.
ArrayEntryPanel::Variant FourierLike() {
  return {.dimensionMessage = {"维数必须是2的幂", MessageIcon::None},
          .dimensionAccepted = [](std::int32_t d) { return d >= 2 && (d & (d - 1)) == 0; },
          .keepRefusedDimensions = true,
          .selectFirstRowAfterCreate = false,
          .selectFirstValueOfRow = false,
          .copySelectedValue = false};
}

TEST_F(ArrayEntryTest, AWindowCanNarrowTheAcceptedDimensions) {
  MakePanel(FourierLike());
  // 3, 1, 6 and −4 each fail the rule, giving four messages; the last refused pair leaves rows at
  // −4 and the array empty.
  for (const auto& [p, q] : {std::pair{"3", "4"}, {"1", "4"}, {"4", "6"}, {"-4", "4"}}) CreateArray(p, q);
  EXPECT_EQ(messages.shown, std::vector<Message>(4, {"维数必须是2的幂", MessageIcon::None}));
  EXPECT_EQ(array.values, RealArray());
  EXPECT_EQ(array.rows, -4);
  CreateArray("4", "8");
  EXPECT_EQ(array.values, RealArray::Matrix(4, 8));
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2", "3", "4"}));
}

// With selectFirstValueOfRow off no value is selected on a row, and with copySelectedValue off
// selecting one leaves the box empty; typing still stores.
TEST_F(ArrayEntryTest, SelectingAValueNeedNotCopyIt) {
  MakePanel(FourierLike());
  CreateArray("2", "2");
  Select(rows, 0);
  EXPECT_EQ(SelectedRow(*values), -1);
  Select(values, 1);
  EXPECT_EQ(value->text(), "");
  Retype(value, "3");
  EXPECT_EQ(array.values.At(0, 1), 3);
}

TEST_F(ArrayEntryTest, SwitchingArraysListsTheRowsOfTheOtherAndNeverReadsOutside) {
  MakePanel(FourierLike());
  CreateArray("2", "2");
  // Eight rows are listed from the count although the matrix holds four; row 6 lies beyond the
  // data and lists no values.
  EntryArray other{RealArray::Matrix(4, 2), 8, 2};  // its row count says more than it holds
  other.values.At(3, 1) = 9;
  panel->SwitchArray(other);
  EXPECT_EQ(Count(*rows), 8);
  EXPECT_TRUE(Items(*values).isEmpty());
  Select(rows, 3);
  EXPECT_EQ(Items(*values), (QStringList{"0", "9"}));
  Select(rows, 6);
  EXPECT_TRUE(Items(*values).isEmpty());
  panel->SwitchArray(array);
  EXPECT_EQ(Count(*rows), 2);
  // An array of the same size keeps the listed rows but nothing stays selected.
  EntryArray twin{RealArray::Matrix(2, 2), 2, 2};
  twin.values.At(1, 0) = 7;
  Select(rows, 1);
  panel->SwitchArray(twin);
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2"}));
  EXPECT_EQ(CurrentRow(*rows), -1);
  EXPECT_TRUE(SelectedRow(*rows) == -1);
  EXPECT_TRUE(Items(*values).isEmpty());
  Select(rows, 1);
  EXPECT_EQ(Items(*values), (QStringList{"7", "0"}));
  panel->SwitchArray(array);

  // Dimensions kept from a refused 创建 list no more rows than an array can have.
  EntryArray refused{RealArray::Matrix(4, 2), 31264350, 3};
  panel->SwitchArray(refused);
  EXPECT_EQ(Count(*rows), ArrayEntryPanel::kMaximumElements);
  EXPECT_EQ(ItemText(*rows, Count(*rows) - 1), "1000000");
}

// A QPlainTextEdit in place of the line edit stores the typed text the same way.
TEST_F(ArrayEntryTest, AMultiLineValueBoxStoresLikeASingleLineOne) {
  auto* multiLine = form.Make<QPlainTextEdit>();
  panel = std::make_unique<ArrayEntryPanel>(
      ArrayEntryPanel::Controls{first, second, create, rows, values, multiLine}, array, messages, FourierLike());
  CreateArray("2", "2");
  Select(rows, 1);
  Select(values, 0);
  Type(multiLine, "-2.5");
  EXPECT_EQ(Items(*values), (QStringList{"-2.5", "0"}));
  EXPECT_EQ(array.values.At(1, 0), -2.5);
}

TEST_F(ArrayEntryTest, ShowSelectedRowRereadsTheArray) {
  MakePanel(Statistics());
  CreateArray("1", "2");
  array.values.At(0, 1) = 4;
  panel->ShowSelectedRow();
  EXPECT_EQ(Items(*values), (QStringList{"0", "4"}));
}

}  // namespace
