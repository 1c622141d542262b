/*
 * Edits the two settings: the constructor fills both boxes from the settings file, and Confirm
 * runs ShowFirstRefusal's checks in order, stopping at the first message. Only when every check
 * passes does it write the file, then copy the accepted values into app_.settings and close the
 * dialog.
 */
#include "settings_window.h"

#include <QRegularExpressionValidator>

#include <limits>

#include "app_state.h"
#include "number_text.h"
#include "ui_settings_window.h"

namespace {

// The 1e-7 margin lets text that parses to a value equal to the limit, up to rounding, pass.
bool AboveLargest(const QString& text) {
  return TextToNumber(text.toStdString()) - Settings::kLargest > 1e-7;
}

}  // namespace

SettingsWindow::SettingsWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::SettingsWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签3, false);

  // The boxes take digits, the point and the minus, so that the checks of
  // 确定 can say why a fraction or a negative number is refused.
  for (QLineEdit* box : {ui_->计算精度编辑框, ui_->小数保留位数编辑框}) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[-.0-9]*"), box));
    // The validator lets through a minus and a point, so that ShowFirstRefusal can name the
    // reason.
    box->setMaxLength(std::numeric_limits<int>::max());  // a hand-edited file is shown whole
  }

  const Settings inFile = app_.settingsFile.Load();
  ui_->计算精度编辑框->setText(QString::fromStdString(inFile.计算精度));
  ui_->小数保留位数编辑框->setText(QString::fromStdString(inFile.小数保留位数));

  connect(ui_->确定按钮, &QPushButton::clicked, this, &SettingsWindow::Confirm);
  connect(ui_->取消按钮, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->关闭按钮, &QPushButton::pressed, this, &QDialog::reject);
}

SettingsWindow::~SettingsWindow() = default;

bool SettingsWindow::ShowFirstRefusal(const QString& precision, const QString& places) {
  const auto refuse = [this](const char* message) {
    app_.messages.Show(message, MessageIcon::None);
    return true;
  };
  // An empty box is reported before anything is parsed, and focus moves to the first empty box.
  if (precision.isEmpty() || places.isEmpty()) {
    refuse("数据不能为空");
    (precision.isEmpty() ? ui_->计算精度编辑框 : ui_->小数保留位数编辑框)->setFocus();
    return true;
  }
  // Sign and point are checked before AboveLargest, so that a value refused for both gets the
  // message about its form.
  if (precision.contains('-')) return refuse("计算精度不能为负数");
  if (precision.contains('.')) return refuse("计算精度不能为小数");
  if (places.contains('-')) return refuse("小数保留位数不能为负数");
  if (places.contains('.')) return refuse("小数保留位数不能为小数");
  if (AboveLargest(precision)) return refuse("计算精度不能大于50");
  if (AboveLargest(places)) return refuse("小数保留位数不能大于50");
  // The file is checked last, so that every refusal of a box's value is shown before this one.
  if (!app_.settingsFile.SettingsFileExists()) return refuse("没有找到配置文件，请确认文件存在");
  return false;
}

void SettingsWindow::Confirm() {
  const QString precision = ui_->计算精度编辑框->text();
  const QString places = ui_->小数保留位数编辑框->text();
  if (ShowFirstRefusal(precision, places)) return;

  Settings accepted;
  accepted.计算精度 = precision.toStdString();
  accepted.小数保留位数 = places.toStdString();
  // When writing fails, app_.settings keeps its old values and the window stays open.
  if (!app_.settingsFile.Save(accepted)) {
    app_.messages.Show("更新数据失败", MessageIcon::None);
    return;
  }
  app_.settings = accepted;
  app_.messages.Show("更新数据成功", MessageIcon::None);
  accept();
}
