#pragma once

#include <filesystem>

#include "entry_array.h"
#include "help_files.h"
#include "install_layout.h"
#include "messages.h"
#include "settings.h"
#include "settings_file.h"

// What lives from program start to program end and is shared by the windows:
// the settings and their file, and the message and help services.
struct AppState {
  AppState(const std::filesystem::path& programDirectory, Messages& messages, HelpFiles& helpFiles)
      : programDirectory(programDirectory),
        settingsFile(PrepareSettingsDirectory(programDirectory)),
        messages(messages),
        helpFiles(helpFiles) {}

  // Where the program file is; help documents are looked up from here
  // (FindHelpDocument).
  std::filesystem::path programDirectory;
  SettingsFile settingsFile;
  Settings settings;
  Messages& messages;
  HelpFiles& helpFiles;

  // The equations and statistics window: which column list the equations
  // panel fills while "y向量(数组)" is checked (true: the first, false at
  // program start: the second), and the statistics table.
  struct EquationsAndStatistics {
    bool firstColumnIsTarget = false;
    EntryArray statisticsTable;
  } equationsAndStatistics;
};
