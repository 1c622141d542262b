#pragma once

class QCoreApplication;

// Loads Qt's own Chinese texts (context menus, standard buttons: "复制",
// "全选", "确定") from the Qt translations directory. Returns false when they
// are not installed; Qt then keeps its English texts.
bool InstallChineseQtTranslations(QCoreApplication& application);
