#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_state.h"
#include "help_files.h"
#include "messages.h"
#include "recording_messages.h"

class HelpWindow;
class QTimer;
class QWidget;

// The fixture of every window test: the program's directory (and so the
// settings file) and the temporary directory are fresh temporary folders,
// messages are recorded, help texts open in the program's help window as in
// the running program (on Windows the temporary files are written to the
// fixture's folder and the viewer starts are recorded instead), and a modal
// window that the test did not announce with OnNextModal fails the test and
// is closed, so that no test hangs in a modal loop.
class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Runs `action` on the next modal window that opens; the action must close it.
  void OnNextModal(std::function<void(QWidget*)> action);
  // From now on every modal window that opens unannounced is closed without
  // failing the test, and counted in modalWindowsClosed.
  void CloseModalWindows() { closeModalWindows_ = true; }
  int modalWindowsClosed = 0;
  // Whether an announced modal action is still waiting for its window.
  bool ModalPending() const { return static_cast<bool>(modalAction_); }

  std::filesystem::path ProgramDirectory() const { return programDirectory_.path().toStdString(); }
  std::filesystem::path TemporaryDirectory() const { return temporaryDirectory_.path().toStdString(); }
  std::filesystem::path SettingsPath() const { return ProgramDirectory() / "配置.ini"; }
  // The help windows open now, in no particular order.
  static std::vector<HelpWindow*> HelpWindows();
  // The text of the one help window open now; a failure, and "", when there
  // is not exactly one.
  static std::string OnlyHelpText();

  RecordingMessages messages;
  std::vector<std::filesystem::path> viewerStarts;
  std::uint64_t tickCount = 0x1000;

 private:
  void CheckForModalWindow();

  QTemporaryDir programDirectory_;
  QTemporaryDir temporaryDirectory_;
  std::unique_ptr<QTimer> watchdog_;
  std::function<void(QWidget*)> modalAction_;
  bool closeModalWindows_ = false;

 protected:
  HelpFiles helpFiles;
  AppState app;
};
