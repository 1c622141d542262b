#pragma once

#include <filesystem>

#include "help_files.h"

// The help service of the running program: on Windows, temporary GBK files
// opened with notepad and documents opened with their default application;
// elsewhere, texts and documents shown in the program's help window, without
// writing a file.
HelpFiles SystemHelpFiles();

// Opens a document with the application the desktop associates with it,
// without waiting; failures are not reported.
void OpenWithDefaultApplication(const std::filesystem::path& document);
