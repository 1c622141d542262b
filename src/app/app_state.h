#pragma once

#include <filesystem>
#include <string>

#include "calculus_text_adapter.h"
#include "complex_adapter.h"
#include "entry_array.h"
#include "fourier_array_adapter.h"
#include "help_files.h"
#include "install_layout.h"
#include "matrix_text_adapter.h"
#include "messages.h"
#include "settings.h"
#include "real_array.h"
#include "settings_file.h"

// What the matrix window keeps between openings.
struct MatrixWindowData {
  // The matrix built element by element, with the dimensions of the last
  // 创建 (kept also when it was refused); empty until the first 创建.
  EntryArray scalarMatrix;
  // The matrix boxes as the last matrix button read them.
  std::string matrix1Text;
  std::string matrix2Text;
};

// What the Fourier window keeps between openings.
struct FourierWindowData {
  // The working arrays of the one-dimensional operations.
  RealArray realSamples;
  RealArray imagSamples;
  // The two arrays of the row transform, each with the dimensions last
  // requested for it (kept also when 创建 refused them).
  EntryArray realArray;
  EntryArray imagArray;
  // The caption of the operation clicked last; empty at the start.
  std::string lastOperation;
};

// What lives from program start to program end and is shared by the windows:
// the settings and their file, the message and help services, and the tool
// windows' adapters and the data they keep between openings.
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

  // The complex, matrix, calculus and Fourier windows' adapters and data.
  ComplexAdapter complexAdapter;
  MatrixTextAdapter matrixAdapter;
  CalculusTextAdapter calculusAdapter;
  FourierArrayAdapter fourierAdapter;
  MatrixWindowData matrix;
  FourierWindowData fourier;

  // The equations and statistics window: the coefficient table of the
  // equations (n × n) and the statistics table.
  struct EquationsAndStatistics {
    EntryArray coefficients;
    EntryArray statisticsTable;
  } equationsAndStatistics;
};
