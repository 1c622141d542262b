#pragma once

#include <filesystem>

#include "help_files.h"

// Help files in the system's temporary directory, shown by the system's text
// viewer (notepad on Windows, the desktop's default viewer elsewhere).
HelpFiles SystemHelpFiles();

// Opens a document with the application the desktop associates with it,
// without waiting; failures are not reported.
void OpenWithDefaultApplication(const std::filesystem::path& document);
