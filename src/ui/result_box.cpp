#include "result_box.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "line_ends.h"

namespace {

// The whole result, kept with the box that shows part of it.
class WholeResult : public QObject {
 public:
  static constexpr const char* kName = "wholeResult";

  explicit WholeResult(QPlainTextEdit& box) : QObject(&box) {
    setObjectName(kName);
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box, &QWidget::customContextMenuRequested, this, [&box](const QPoint& point) {
      const std::unique_ptr<QMenu> menu(CreateResultMenu(box, point));
      menu->exec(box.viewport()->mapToGlobal(point));
    });
  }
  std::string text;
};

// The class has no meta-object of its own, so it is found by its name.
WholeResult* FindWholeResult(const QPlainTextEdit& box) {
  return static_cast<WholeResult*>(box.findChild<QObject*>(WholeResult::kName, Qt::FindDirectChildrenOnly));
}

WholeResult& WholeResultOf(QPlainTextEdit& box) {
  if (WholeResult* whole = FindWholeResult(box)) return *whole;
  return *new WholeResult(box);
}

// The bytes of at most `length` characters of a UTF-8 line.
std::size_t CharacterBytes(std::string_view line, std::size_t length) {
  std::size_t bytes = 0;
  for (std::size_t characters = 0; bytes < line.size() && characters < length; ++characters) {
    ++bytes;
    while (bytes < line.size() && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  return bytes;
}

// The part of a text too long to show whole, and the number of its lines;
// nothing for a text that is shown whole.
std::optional<std::string> ShownPart(std::string_view text, std::size_t& lines) {
  std::string shown;
  bool cut = false;
  lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (lines < kResultShownLines) {
      std::string_view line = text.substr(start, end - start);
      if (line.ends_with('\r')) line.remove_suffix(1);
      const std::size_t bytes = CharacterBytes(line, kResultShownLineLength);
      if (lines > 0) shown += '\n';
      shown.append(line.substr(0, bytes));
      if (bytes < line.size()) {
        shown += "……";
        cut = true;
      }
    } else {
      cut = true;
    }
    start = end + 1;
  }
  if (!cut) return std::nullopt;
  return shown;
}

}  // namespace

void ShowResultText(QPlainTextEdit& box, std::string text) {
  WholeResult& whole = WholeResultOf(box);
  // A line longer than the box scrolls sideways rather than breaking a number.
  box.setLineWrapMode(QPlainTextEdit::NoWrap);
  std::size_t lines = 0;
  const std::optional<std::string> shown = ShownPart(text, lines);
  if (!shown) {
    box.setPlainText(FromCrLf(text));
  } else {
    box.setPlainText(QString::fromStdString(*shown) +
                     QString("\n（结果共%1行，太长，只显示了前%2行，每行至多%3个字符；右键菜单“复制全部结果”可复制完整结果）")
                         .arg(lines)
                         .arg(std::min(lines, kResultShownLines))
                         .arg(kResultShownLineLength));
  }
  whole.text = std::move(text);
}

QMenu* CreateResultMenu(QPlainTextEdit& box, const QPoint& point) {
  QMenu* menu = box.createStandardContextMenu(point);
  menu->addSeparator();
  menu->addAction("复制全部结果", &box, [&box] { QGuiApplication::clipboard()->setText(WholeResultText(box)); });
  return menu;
}

QString WholeResultText(const QPlainTextEdit& box) {
  const WholeResult* whole = FindWholeResult(box);
  return whole ? FromCrLf(whole->text) : box.toPlainText();
}
