/*
 * Runs a job on a std::async thread while the dialog stays responsive, passing it the cancel flag
 * and the progress counter. Start waits briefly. If the job is still running, Start locks the
 * window's controls, renames the pressed button 取消 and starts the poll timer, which shows progress
 * until the job ends. Finish collects the job and restores the controls, then calls the finish
 * step with whether cancel was set. Stop, and Escape through Cancel, end a running job early.
 */
#include "background_work.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>

namespace {

bool IsReadOnly(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->isReadOnly();
  if (auto* text = qobject_cast<QPlainTextEdit*>(box)) return text->isReadOnly();
  // Any other type counts as read-only, so SetReadOnly never has to change it.
  return true;
}

void SetReadOnly(QWidget* box, bool readOnly) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(readOnly);
  if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setReadOnly(readOnly);
}

}  // namespace

BackgroundWork::BackgroundWork(QDialog& window, QAbstractButton* closeButton,
                               std::vector<QWidget*> progressBoxes)
    : window_(window), closeButton_(closeButton), progressBoxes_(std::move(progressBoxes)) {
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &BackgroundWork::Poll);
  window_.installEventFilter(this);
}

BackgroundWork::~BackgroundWork() {
  cancel_ = true;
  // The job captures this, so the destructor waits for it to end before the members go away.
  if (future_.valid()) future_.wait();
}

void BackgroundWork::Start(QAbstractButton& button, Steps steps) {
  if (Running()) return;
  steps_ = std::move(steps);
  cancel_ = false;
  progress_ = 0;
  future_ = std::async(std::launch::async, [this] { steps_.job(cancel_, progress_); });
  // A job that finishes within the short wait never locks the window or shows progress.
  if (future_.wait_for(std::chrono::milliseconds(kWaitMilliseconds)) == std::future_status::ready) {
    Finish();
    return;
  }
  Lock(button);
  steps_.showProgress(0);
  poll_.start();
}

void BackgroundWork::Stop() {
  if (!Running()) return;
  cancel_ = true;
  future_.wait();
  Finish();
}

void BackgroundWork::Poll() {
  if (future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
  else steps_.showProgress(progress_);
}

void BackgroundWork::Finish() {
  poll_.stop();
  // future::get rethrows any exception the job threw.
  future_.get();
  Unlock();
  steps_.finish(cancel_);
}

bool BackgroundWork::eventFilter(QObject* watched, QEvent* event) {
  // Escape is taken only while a job is running; otherwise the dialog handles the key as usual.
  if (watched == &window_ && Running() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    Cancel();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void BackgroundWork::Lock(QAbstractButton& button) {
  button_ = &button;
  buttonText_ = button.text();
  button.setText("取消");
  locked_.clear();
  const auto lock = [this](QWidget* control) {
    const bool stays = control == button_ || control == closeButton_ ||
                       std::ranges::find(progressBoxes_, control) != progressBoxes_.end();
    // Controls that are already disabled are skipped, so Unlock does not enable them afterwards.
    if (stays || !control->isEnabled()) return;
    control->setEnabled(false);
    locked_.push_back(control);
  };
  for (auto* control : window_.findChildren<QAbstractButton*>()) lock(control);
  for (auto* control : window_.findChildren<QLineEdit*>()) lock(control);
  for (auto* control : window_.findChildren<QAbstractItemView*>()) lock(control);
  for (auto* control : window_.findChildren<QPlainTextEdit*>()) lock(control);
  for (auto* control : window_.findChildren<QComboBox*>()) lock(control);
  madeReadOnly_.clear();
  // Progress boxes stay enabled so their text remains readable; they are made read-only instead,
  // and only those not read-only already.
  for (QWidget* box : progressBoxes_) {
    if (IsReadOnly(box)) continue;
    SetReadOnly(box, true);
    madeReadOnly_.push_back(box);
  }
  button.setFocus();
}

void BackgroundWork::Unlock() {
  // Does nothing when the window was never locked, as happens when a job finishes during Start's
  // wait.
  if (!button_) return;
  button_->setText(buttonText_);
  button_ = nullptr;
  for (QWidget* control : locked_) control->setEnabled(true);
  locked_.clear();
  for (QWidget* box : madeReadOnly_) SetReadOnly(box, false);
  madeReadOnly_.clear();
}
