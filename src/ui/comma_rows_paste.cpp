/*
 * Installs a key filter, owned by the box, that replaces the box's own paste. On the Paste
 * shortcut, when the box is editable, the clipboard text goes through TabsToCommas and is inserted
 * at the cursor.
 */
#include "comma_rows_paste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "clipboard_text.h"

namespace {

class CommaRowsPaste : public QObject {
 public:
  explicit CommaRowsPaste(QPlainTextEdit* box) : QObject(box), box_(box) {}

 protected:
  // Returns true only for this box's Paste keystroke while it is editable, which swallows the key;
  // every other event passes through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) || box_->isReadOnly())
      return false;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    box_->insertPlainText(QString::fromStdString(TabsToCommas(text)));
    return true;
  }

 private:
  QPlainTextEdit* box_;
};

}  // namespace

void PasteBlocksAsCommaRows(QPlainTextEdit* box) { box->installEventFilter(new CommaRowsPaste(box)); }
