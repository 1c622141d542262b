#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <future>
#include <vector>

class QAbstractButton;
class QDialog;
class QWidget;

// Long work of a window, run on a worker thread so that the window never
// freezes. Work that ends within kWaitMilliseconds is simply waited for, so a
// quick computation shows its result at once. Longer work goes on in the
// background: every control of the window is locked except the button that
// started it (which reads "取消" and cancels it), the window's close button
// and the boxes that show the progress (made read-only); Esc cancels too.
// Unlocking gives back exactly what was enabled before. The window calls Stop
// when it closes.
class BackgroundWork : public QObject {
 public:
  // The work itself. It runs on the worker thread, must leave the window's
  // widgets alone, should end soon after cancel is raised and may count its
  // progress (e.g. passes) in progress.
  using Job = std::function<void(const std::atomic<bool>& cancel, std::atomic<int>& progress)>;
  struct Steps {
    Job job;
    // On the window's thread while the job runs in the background: first
    // with 0, then every kPollMilliseconds with the job's progress.
    std::function<void(int progress)> showProgress;
    // On the window's thread once the job has ended, early or not, with
    // whether a cancel was asked for.
    std::function<void(bool cancelRequested)> finish;
  };

  static constexpr int kWaitMilliseconds = 200;
  static constexpr int kPollMilliseconds = 40;

  BackgroundWork(QDialog& window, QAbstractButton* closeButton, std::vector<QWidget*> progressBoxes);
  ~BackgroundWork() override;

  bool Running() const { return future_.valid(); }
  // Runs the steps; button is the one that started the work.
  void Start(QAbstractButton& button, Steps steps);
  void Cancel() { cancel_ = true; }
  // Cancels running work, waits for it and finishes it; nothing when idle.
  void Stop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Poll();
  void Finish();
  void Lock(QAbstractButton& button);
  void Unlock();

  QDialog& window_;
  QAbstractButton* closeButton_;
  std::vector<QWidget*> progressBoxes_;
  std::atomic<bool> cancel_ = false;
  std::atomic<int> progress_ = 0;
  std::future<void> future_;
  Steps steps_;
  QTimer poll_;
  // While work runs in the background: the button and its text, the
  // controls it locked and the progress boxes that were editable.
  QAbstractButton* button_ = nullptr;
  QString buttonText_;
  std::vector<QWidget*> locked_;
  std::vector<QWidget*> madeReadOnly_;
};
