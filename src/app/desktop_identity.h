#pragma once

#include <QIcon>

// The id under which the program is installed: its desktop entry
// (cn.qingwu.Calculator.desktop), AppStream data and icon carry this name.
inline constexpr const char* kApplicationId = "cn.qingwu.Calculator";

// The program's icon: the installed one from the icon theme, or the copy
// built into the program where none is installed (a build tree, a portable
// copy).
QIcon ApplicationIcon();

// Tells the desktop which entry the windows belong to and gives every window
// the program's icon.
void IntroduceToDesktop();
