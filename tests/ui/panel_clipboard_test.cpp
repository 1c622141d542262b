// The entry panels with the real clipboard: columns and rows of numbers
// pasted into lists, lists copied, blocks of cells pasted into arrays.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "array_entry_panel.h"
#include "case_name.h"
#include "matrix_box_keys.h"
#include "number_list_panel.h"
#include "widget_texts.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;
// The warning that the tests below expect when a pasted cell is no number, such as a header or an
// empty cell.
const Message kNotANumber{"粘贴的内容不是有效的数值", MessageIcon::Warning};
// The warning that the tests below expect when pasted lines have different cell counts.
const Message kRagged{"粘贴的数据行列数不一致", MessageIcon::Warning};

class PanelClipboardTest : public WindowTest {
 protected:
  // The form is active before any test, so focus changes and key clicks reach its controls.
  PanelClipboardTest() {
    form.resize(400, 300);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  template <typename Control>
  Control* Make() {
    // A child of the form, which deletes it. It is shown so it can take the focus.
    auto* control = new Control(&form);
    control->show();
    return control;
  }
  static void Focus(QWidget* widget) {
    // processEvents delivers the focus-in before the key that follows.
    widget->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  // Goes through the real clipboard and Control+V on the focused control, the path a user takes.
  static void PasteInto(QWidget* widget, const QString& clipboard) {
    QApplication::clipboard()->setText(clipboard);
    Focus(widget);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  }

  QWidget form;
};

// ---------------------------------------------------------- NumberListPanel

const PanelMessage kFull{"数组成员最大为5", MessageIcon::Warning};

class ListPasteTest : public PanelClipboardTest {
 protected:
  // Member initialisers run first, so add, first and second exist before the panel takes them.
  // first holds at most 5 numbers and warns with kFull. second has no limit.
  explicit ListPasteTest(QWidget* valueBox = nullptr) {
    value = valueBox ? valueBox : Make<QLineEdit>();
    panel = std::make_unique<NumberListPanel>(value, NumberListPanel::Buttons{add, nullptr, nullptr, nullptr},
                                              messages, NumberListPanel::Variant{});
    panel->AddList(first, NumberListPanel::Capacity{5, kFull});
    panel->AddList(second);
  }

  QPushButton* add = Make<QPushButton>();
  QListWidget* first = Make<QListWidget>();
  QListWidget* second = Make<QListWidget>();
  QWidget* value = nullptr;
  std::unique_ptr<NumberListPanel> panel;
};

struct ListPaste {
  const char* name;
  const char* clipboard;
  QStringList items;
};

class ListPasteTable : public ListPasteTest, public testing::WithParamInterface<ListPaste> {};

TEST_P(ListPasteTable, AppendsEveryNumberToTheTargetListFromListOrValueBox) {
  // In both passes, whether pasted into the list or into the value box, the numbers land in second
  // and leave the capped first list empty.
  for (QWidget* source : {static_cast<QWidget*>(second), value}) {
    second->clear();
    PasteInto(source, QString::fromUtf8(GetParam().clipboard));
    EXPECT_EQ(Items(*second), GetParam().items);
    // The last appended item ends up selected.
    EXPECT_EQ(SelectedRow(*second), second->count() - 1);
    EXPECT_TRUE(Items(*first).isEmpty());
    EXPECT_TRUE(messages.shown.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, ListPasteTable,
    testing::Values(
        ListPaste{"spreadsheet_column", "1.5\r\n2\r\n-3\r\n", {"1.5", "2", "-3"}},
        ListPaste{"spreadsheet_row", "4\t5\t6\t7", {"4", "5", "6", "7"}},
        ListPaste{"commas_semicolons_blanks", "1, 2;3 4", {"1", "2", "3", "4"}},
        ListPaste{"number_texts_as_add_writes_them", "0.1000\n1e20\n.5", {"0.1", "1e+020", "0.5"}},
        ListPaste{"full_width_and_invisible", "１\u200B２\r\n３", {"12", "3"}}),
    kCaseName);

TEST_F(ListPasteTest, PasteAppendsAfterWhatTheListHolds) {
  Focus(second);
  second->addItem("9");
  PasteInto(second, "1\n2\n");
  EXPECT_EQ(Items(*second), (QStringList{"9", "1", "2"}));
}

TEST_F(ListPasteTest, AtCapacityItStopsWithTheMessageAndKeepsWhatWasAdded) {
  first->addItems({"1", "2"});
  // With 2 held and capacity 5, the numbers 3, 4 and 5 go in, 6 stops the paste with the warning,
  // and what was added stays.
  PasteInto(first, "3\n4\n5\n6\n7\n");
  EXPECT_EQ(Items(*first), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(messages.shown, (std::vector<Message>{{kFull.text, kFull.icon}}));
  messages.shown.clear();
  // A list that is already full adds nothing and warns again.
  PasteInto(first, "8\t9");
  EXPECT_EQ(Items(*first).size(), 5);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{kFull.text, kFull.icon}}));
}

TEST_F(ListPasteTest, ASingleNumberGoesIntoTheValueBoxAsPlainText) {
  auto* box = static_cast<QLineEdit*>(value);
  box->setText("1");
  box->setCursorPosition(1);
  // One number is typed at the box's cursor: "1" with the cursor at 1, plus "23", gives "123". The
  // trailing CRLF is dropped.
  PasteInto(box, "23\r\n");
  EXPECT_EQ(box->text(), "123");
  EXPECT_TRUE(Items(*second).isEmpty());

  box->clear();
  // One number pasted into a list goes to the value box instead, trimmed, and the box takes the
  // focus.
  PasteInto(second, " 4.5 ");
  EXPECT_EQ(box->text(), "4.5");
  EXPECT_TRUE(box->hasFocus());
  EXPECT_TRUE(Items(*second).isEmpty());
}

TEST_F(ListPasteTest, AColumnWithAHeaderIsRefusedWhole) {
  // Because one cell is no number, not even the 1 and 2 are added.
  PasteInto(second, "Price\r\n1\r\n2\r\n");
  EXPECT_TRUE(Items(*second).isEmpty());
  EXPECT_EQ(messages.shown, std::vector<Message>{kNotANumber});
}

TEST_F(ListPasteTest, CopyGivesEveryItemOnALineOfItsOwn) {
  second->addItems({"1.5", "-2", "1e+020"});
  Focus(second);
  QApplication::clipboard()->clear();
  QTest::keyClick(second, Qt::Key_C, Qt::ControlModifier);
  // Lines are joined by "\n" with no newline after the last item.
  EXPECT_EQ(QApplication::clipboard()->text(), "1.5\n-2\n1e+020");
  // What was copied pastes back as the same items.
  PasteInto(first, QApplication::clipboard()->text());
  EXPECT_EQ(Items(*first), Items(*second));
}

TEST_F(ListPasteTest, AMultiLineValueBoxPastesTheSameWay) {
  auto* plain = Make<QPlainTextEdit>();
  // A panel with no buttons and a multi-line value box.
  NumberListPanel plainPanel(plain, NumberListPanel::Buttons{}, messages, NumberListPanel::Variant{});
  QListWidget* list = Make<QListWidget>();
  plainPanel.AddList(list);
  PasteInto(plain, "1\r\n2\r\n");
  EXPECT_EQ(Items(*list), (QStringList{"1", "2"}));
  // Several lines become list items and leave the box empty. A single line is typed into the box
  // without its CRLF.
  EXPECT_TRUE(plain->toPlainText().isEmpty());
  PasteInto(plain, "3\r\n");
  EXPECT_EQ(plain->toPlainText(), "3");
}

// ----------------------------------------------------------- ArrayEntryPanel

const PanelMessage kZeroMessage{"创建的第一维或第二维不能为0", MessageIcon::Warning};

class ArrayPasteTest : public PanelClipboardTest {
 protected:
  // Built per test so that each test picks its variant.
  ArrayEntryPanel& MakePanel(ArrayEntryPanel::Variant variant) {
    panel = std::make_unique<ArrayEntryPanel>(
        ArrayEntryPanel::Controls{firstDimension, secondDimension, create, rows, values, value}, array, messages,
        std::move(variant));
    return *panel;
  }
  static ArrayEntryPanel::Variant Statistics() { return {.dimensionMessage = kZeroMessage}; }
  static ArrayEntryPanel::Variant PowersOfTwo() {
    return {.dimensionMessage = {"数组的维数必须是2的N次方", MessageIcon::Warning},
            .dimensionAccepted = [](std::int32_t d) { return d > 0 && (d & (d - 1)) == 0; }};
  }
  void MakeTwoByTwo() {
    firstDimension->setText("2");
    secondDimension->setText("2");
    create->click();
    // The later expectation of {5, 0, 0, 0} shows that the typed 5 lands in the first element.
    value->setText("5");
  }

  QLineEdit* firstDimension = Make<QLineEdit>();
  QLineEdit* secondDimension = Make<QLineEdit>();
  QPushButton* create = Make<QPushButton>();
  QListView* rows = Make<QListView>();
  QListView* values = Make<QListView>();
  QLineEdit* value = Make<QLineEdit>();
  EntryArray array;
  std::unique_ptr<ArrayEntryPanel> panel;
};

TEST_F(ArrayPasteTest, AThreeByFourBlockCreatesAndFillsTheArray) {
  MakePanel(Statistics());
  // The block sets both dimensions and fills the values row by row. The dimension boxes are
  // updated to match.
  PasteInto(rows, "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(array.rows, 3);
  EXPECT_EQ(array.columns, 4);
  EXPECT_EQ(array.values.Values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(Items(*values), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(firstDimension->text(), "3");
  EXPECT_EQ(secondDimension->text(), "4");
}

TEST_F(ArrayPasteTest, CommasSeparateColumnsAndEveryControlTakesThePaste) {
  MakePanel(Statistics());
  for (QWidget* source : {static_cast<QWidget*>(rows), static_cast<QWidget*>(values), static_cast<QWidget*>(value)}) {
    // Reset before each source, so every control's paste is seen on its own.
    array = EntryArray{};
    PasteInto(source, "1.5,2\n3,4");
    EXPECT_EQ(array.values.Values(), (std::vector<double>{1.5, 2, 3, 4})) << source->metaObject()->className();
  }
}

TEST_F(ArrayPasteTest, ASingleCellInTheValueBoxIsTypedThere) {
  MakePanel(Statistics());
  MakeTwoByTwo();
  value->clear();
  // One cell is typed as text and writes the selected element, here the first.
  PasteInto(value, "7\r\n");
  EXPECT_EQ(value->text(), "7");
  EXPECT_EQ(array.values.Values(), (std::vector<double>{7, 0, 0, 0}));
}

struct RefusedBlock {
  const char* name;
  const char* clipboard;
  bool powersOfTwo;
  Message message;
};

class ArrayPasteRefusal : public ArrayPasteTest, public testing::WithParamInterface<RefusedBlock> {};

TEST_P(ArrayPasteRefusal, ShowsTheMessageAndChangesNothing) {
  MakePanel(GetParam().powersOfTwo ? PowersOfTwo() : Statistics());
  MakeTwoByTwo();
  // Every refused block must leave the 2×2 array, its lists and its dimension box as they were.
  PasteInto(rows, QString::fromUtf8(GetParam().clipboard));
  EXPECT_EQ(messages.shown, std::vector<Message>{GetParam().message});
  EXPECT_EQ(array.values.Values(), (std::vector<double>{5, 0, 0, 0}));
  EXPECT_EQ(array.rows, 2);
  EXPECT_EQ(array.columns, 2);
  EXPECT_EQ(Items(*rows), (QStringList{"1", "2"}));
  EXPECT_EQ(firstDimension->text(), "2");
}

// An empty line inside the block counts as a line with a different cell count, and two tabs in a
// row make an empty cell. Under the powers-of-two variant, 2×3 fails on the 3.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ArrayPasteRefusal,
    testing::Values(
        RefusedBlock{"ragged", "1\t2\t3\r\n4\t5\r\n", false, kRagged},
        RefusedBlock{"empty_line_inside", "1\t2\n\n3\t4", false, kRagged},
        RefusedBlock{"header_row", "x\ty\r\n1\t2\r\n", false, kNotANumber},
        RefusedBlock{"empty_cell", "1\t\t3\n4\t5\t6", false, kNotANumber},
        RefusedBlock{"not_a_power_of_two", "1\t2\t3\n4\t5\t6", true,
                     {"数组的维数必须是2的N次方", MessageIcon::Warning}}),
    kCaseName);

TEST_F(ArrayPasteTest, OverAMillionElementsIsRefusedAsCreateRefusesIt) {
  MakePanel(Statistics());
  MakeTwoByTwo();
  QString column;
  // 1,000,001 lines of one cell each, one over the million that the warning names.
  for (int i = 0; i < 1'000'001; ++i) column += "1\n";
  PasteInto(rows, column);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"数组成员过多（最多1000000个）", MessageIcon::Warning}}));
  EXPECT_EQ(array.rows, 2);
}

TEST_F(ArrayPasteTest, APowerOfTwoBlockIsAccepted) {
  MakePanel(PowersOfTwo());
  // 4 rows by 2 columns pass, since both are powers of two.
  PasteInto(values, "1\t2\n3\t4\n5\t6\n7\t8\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(array.rows, 4);
  EXPECT_EQ(array.columns, 2);
}

// ------------------------------------------------------------ matrix boxes

TEST_F(PanelClipboardTest, AMatrixBoxTakesATabBlockInItsCommaForm) {
  auto* box = Make<QPlainTextEdit>();
  MatrixBoxKeys::Install(box, messages);
  PasteInto(box, "1\t2\t3\r\n4\t5\t6\r\n");
  // Tabs become commas, lines are joined by "\n", and the trailing CRLF is dropped. Text already
  // in comma form goes in unchanged.
  EXPECT_EQ(box->toPlainText(), "1,2,3\n4,5,6");
  box->clear();
  PasteInto(box, "7,8\r\n");
  EXPECT_EQ(box->toPlainText(), "7,8");
  box->setReadOnly(true);
  // A read-only box ignores the paste and shows no warning.
  PasteInto(box, "9\t9");
  EXPECT_EQ(box->toPlainText(), "7,8");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelClipboardTest, AMatrixBoxRefusesATabBlockWithACellThatIsNoNumber) {
  auto* box = Make<QPlainTextEdit>();
  MatrixBoxKeys::Install(box, messages);
  // The box stays empty and the paste gets the same warning as the panels.
  PasteInto(box, "x\ty\r\n1\t2\r\n");
  EXPECT_EQ(box->toPlainText(), "");
  EXPECT_EQ(messages.shown, (std::vector<Message>{kNotANumber}));
}

}  // namespace
