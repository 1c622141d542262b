// Every window under random input: a seeded monkey drives each window for a
// bounded number of events (MONKEY_EVENTS, 250 by default; seed MONKEY_SEED)
// and stops at the first broken rule.
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "calculus_window.h"
#include "case_name.h"
#include "complex_window.h"
#include "equations_statistics_window.h"
#include "expression_fit_window.h"
#include "fourier_window.h"
#include "help_window.h"
#include "main_window.h"
#include "matrix_window.h"
#include "plot_window.h"
#include "monkey.h"
#include "settings_window.h"
#include "tape_window.h"
#include "ui_main_window.h"
#include "window_test.h"

namespace {

using namespace std::chrono_literals;

// A hang detector, not a speed goal: the sanitizers make every event several
// times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kHangBound = 5000ms;
#else
constexpr auto kHangBound = 1000ms;
#endif

unsigned long FromEnvironment(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

struct WindowUnderTest {
  const char* name;
  std::function<std::unique_ptr<QWidget>(AppState&)> make;
  // The buttons that close the window or open another one modally.
  std::set<QString> skipped;
  // The buttons that end their work by closing the window.
  std::set<QString> closers = {};
  // The lists whose items are not numbers.
  std::set<QString> anyTextLists = {};
  // Whether buttons may open windows modally (the monkey closes them).
  bool opensModals = false;
  // The window the monkey drives, when it is not the one made (the owner).
  std::function<QWidget&(QWidget& made)> driven = [](QWidget& made) -> QWidget& { return made; };
  friend void PrintTo(const WindowUnderTest& window, std::ostream* out) { *out << window.name; }
};

template <typename Window>
std::unique_ptr<QWidget> Make(AppState& app) {
  return std::make_unique<Window>(app);
}

class MonkeyTest : public WindowTest, public testing::WithParamInterface<WindowUnderTest> {};

TEST_P(MonkeyTest, SurvivesRandomEvents) {
  const std::uint32_t seed = static_cast<std::uint32_t>(FromEnvironment("MONKEY_SEED", 20261212));
  const int events = static_cast<int>(FromEnvironment("MONKEY_EVENTS", 250));
  const std::unique_ptr<QWidget> made = GetParam().make(app);
  made->show();
  QWidget* window = &GetParam().driven(*made);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));

  Monkey monkey(*window, seed);
  monkey.Skip(GetParam().skipped);
  monkey.Reopen(GetParam().closers);
  monkey.AllowAnyText(GetParam().anyTextLists);
  if (GetParam().opensModals) CloseModalWindows();
  monkey.AfterEachEvent([] {
    for (HelpWindow* help : HelpWindows()) help->close();
  });
  const Monkey::Report report = monkey.Run(events, kHangBound);
  EXPECT_EQ(report.failure, "") << "seed " << seed;
  std::printf("%s: seed %u, %d events, %zu messages, %d reopened, %d modal windows closed, slowest event %lld ms (%s)\n",
              GetParam().name, seed, report.events, messages.shown.size(), report.reopened, modalWindowsClosed,
              static_cast<long long>(report.slowest.count()), report.slowestEvent.c_str());
  window->close();
  made->close();
}

// The main window with a few calculations on its tape, and its tape window open.
std::unique_ptr<QWidget> MainWindowWithTape(AppState& app) {
  auto main = std::make_unique<MainWindow>(app);
  main->show();
  for (const char* keys : {"12+34=", "9*9=", "1/3=", "2^100="})
    QTest::keyClicks(main->Form().显示编辑框, keys);
  main->OpenTapeWindow();
  return main;
}

const std::set<QString> kCloseButton = {"关闭按钮"};

// The plot buttons and 保存图片 open windows modally, which the monkey closes.
INSTANTIATE_TEST_SUITE_P(
    Windows, MonkeyTest,
    testing::Values(
        WindowUnderTest{"main", Make<MainWindow>,
                        {"关闭按钮", "最小化按钮", "数据配置按钮", "算式解析按钮", "曲线拟合按钮", "联立方程按钮",
                         "概要统计按钮", "微积分按钮", "复数运算按钮", "矩阵运算按钮", "傅立叶变换按钮"}},
        WindowUnderTest{"settings", Make<SettingsWindow>, {"关闭按钮", "取消按钮"}, {"确定按钮"}},
        WindowUnderTest{.name = "expression_fit", .make = Make<ExpressionFitWindow>, .skipped = kCloseButton,
                        .opensModals = true},
        WindowUnderTest{"equations_statistics", Make<EquationsStatisticsWindow>, kCloseButton},
        WindowUnderTest{"complex", Make<ComplexWindow>, kCloseButton},
        WindowUnderTest{"matrix", Make<MatrixWindow>, kCloseButton},
        WindowUnderTest{"calculus", Make<CalculusWindow>, kCloseButton},
        WindowUnderTest{.name = "fourier", .make = Make<FourierWindow>, .skipped = kCloseButton, .opensModals = true},
        WindowUnderTest{.name = "tape",
                        .make = MainWindowWithTape,
                        .skipped = kCloseButton,
                        .anyTextLists = {"记录列表框"},
                        .driven = [](QWidget& made) -> QWidget& {
                          return *static_cast<MainWindow&>(made).OpenedTapeWindow();
                        }},
        WindowUnderTest{.name = "plot",
                        .make = [](AppState& app) -> std::unique_ptr<QWidget> {
                          auto plot = std::make_unique<PlotWindow>(app, "图形");
                          plot->AddCurve("曲线", {{{0, 1}, {1, 3}, {2, 2}}});
                          return plot;
                        },
                        .skipped = kCloseButton,
                        .opensModals = true}),
    kCaseName);

TEST(MonkeyNumberTexts, TellsNumbersFromOtherTexts) {
  for (const char* text : {"0", "-1", "2.5", "1e308", "2e+020", ".5", "5.", "1.#INF", "-1.#INF", "-1.#IND",
                           "1.#QNAN", "99999999999999999999"})
    EXPECT_TRUE(Monkey::IsNumberText(text)) << text;
  for (const char* text : {"", "abc", "-", ".", "1e", "１２", "汉字", "1.2.3", "1#INF", "x"})
    EXPECT_FALSE(Monkey::IsNumberText(text)) << text;
}

}  // namespace
