/*
 * Checks that Qt's own texts appear in Chinese once the window tests' main() has installed the
 * catalogues. It covers a read-only text box's standard context menu, the single button of a
 * message box, and installing the catalogues a second time.
 */
#include "qt_translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>

#include <memory>

#include "message_boxes.h"
#include "window_test.h"

namespace {

// The window tests' main() installs the translations as the program does.
class QtTranslationsTest : public WindowTest {};

QStringList ActionTexts(QMenu& menu) {
  QStringList texts;
  // Separators carry no text and are skipped.
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

TEST_F(QtTranslationsTest, ContextMenuOfATextBoxIsChinese) {
  QPlainTextEdit box;
  box.setPlainText("123");
  box.setReadOnly(true);
  // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes it.
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  const QStringList texts = ActionTexts(*menu);
  // filter matches substrings, so an accelerator or shortcut around the word still counts, but
  // exactly one action must contain it.
  EXPECT_TRUE(texts.filter("复制").size() == 1) << texts.join(", ").toStdString();
  EXPECT_TRUE(texts.filter("全选").size() == 1) << texts.join(", ").toStdString();
}

TEST_F(QtTranslationsTest, MessageBoxButtonReadsQueDing) {
  MessageBoxes boxes;
  QString buttonText;
  // The callback gets the modal box that Show opens, and accepting it lets Show return.
  OnNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->buttons().size(), 1);
    buttonText = box->buttons().front()->text();
    box->accept();
  });
  boxes.Show("更新数据成功", MessageIcon::None);
  // startsWith allows an accelerator suffix after the word.
  EXPECT_TRUE(buttonText.startsWith("确定")) << buttonText.toStdString();
}

TEST_F(QtTranslationsTest, InstallingAgainFindsTheCatalogue) {
  EXPECT_TRUE(InstallChineseQtTranslations(*QCoreApplication::instance()));
}

}  // namespace
