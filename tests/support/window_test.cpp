/*
 * A fixture where each test gets fresh temporary directories, a platform-specific help file
 * handler, an app state, and a 10 ms watchdog. The watchdog inspects the active modal widget. An
 * announced action runs once on it; otherwise the window is counted or fails the test, and is then
 * rejected or closed.
 */
#include "window_test.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include "help_window.h"

// Members are built in declaration order, so both temporary directories exist before helpFiles and
// app use their paths.
WindowTest::WindowTest()
    : watchdog_(std::make_unique<QTimer>()),
#ifdef Q_OS_WIN
      helpFiles(TemporaryDirectory(), [this] { return tickCount; },
                [this](const std::filesystem::path& path) { viewerStarts.push_back(path); }),
#else
      helpFiles(ShowInHelpWindow),
#endif
      app(ProgramDirectory(), messages, helpFiles) {
  QObject::connect(watchdog_.get(), &QTimer::timeout, [this] { CheckForModalWindow(); });
  // The timer also fires inside a modal window's own event loop, which is what lets it break that
  // loop.
  watchdog_->start(10);
}

WindowTest::~WindowTest() {
  watchdog_->stop();
  // An action still pending here means its modal window never appeared.
  EXPECT_FALSE(modalAction_) << "an announced modal window never opened";
  for (QWidget* window : QApplication::topLevelWidgets()) window->close();
}

std::vector<HelpWindow*> WindowTest::HelpWindows() {
  std::vector<HelpWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* help = dynamic_cast<HelpWindow*>(widget); help && help->isVisible()) windows.push_back(help);
  return windows;
}

std::string WindowTest::OnlyHelpText() {
  const std::vector<HelpWindow*> windows = HelpWindows();
  EXPECT_EQ(windows.size(), 1u);
  return windows.size() == 1 ? windows.front()->TextView()->toPlainText().toStdString() : std::string();
}

void WindowTest::OnNextModal(std::function<void(QWidget*)> action) { modalAction_ = std::move(action); }

void WindowTest::CheckForModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (modalAction_) {
    // The action is cleared before it is called, so it applies to one window only. A modal window
    // the action opens itself is then handled anew.
    auto action = std::move(modalAction_);
    modalAction_ = nullptr;
    action(modal);
    return;
  }
  if (closeModalWindows_) ++modalWindowsClosed;
  else ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
  // A QDialog is rejected to end its exec loop; any other widget is closed.
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  else modal->close();
}
