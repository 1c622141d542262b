#pragma once

#include "help_files.h"

// The help service of the running program: on Windows, temporary GBK files
// opened with notepad and documents opened with their default application;
// elsewhere, texts and documents shown in the program's help window, without
// writing a file.
HelpFiles SystemHelpFiles();
