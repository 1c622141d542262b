#pragma once

// Timing helpers of the benchmarks that drive windows offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framed_window.h"

inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const std::size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

inline double Milliseconds(const std::function<void()>& work) {
  QElapsedTimer clock;
  clock.start();
  work();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Shows the window and waits until it is on the (offscreen) screen.
inline void ShowAndWait(QWidget& window) {
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("a window was never shown");
}

// The time from the action to the end of the widget's repaint, the events
// that came before it handled first.
inline double TimedToRepaint(QWidget& repainted, const std::function<void()>& action) {
  QCoreApplication::processEvents();
  return Milliseconds([&] {
    action();
    QCoreApplication::processEvents();
    repainted.repaint();
  });
}

// Resident memory of this process in bytes, from /proc.
inline double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

// The main() of a window benchmark: an offscreen application with the
// program's look, then Bench().Run(); a failure is printed under name.
template <typename Bench>
int RunWindowBench(int argc, char** argv, const char* name) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ApplyApplicationLook();
  try {
    Bench().Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return 1;
  }
  return 0;
}
