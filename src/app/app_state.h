#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "calculus_text_adapter.h"
#include "complex_adapter.h"
#include "fourier_array_adapter.h"
#include "help_files.h"
#include "matrix_text_adapter.h"
#include "messages.h"
#include "settings.h"
#include "real_array.h"
#include "settings_file.h"

// What the matrix window keeps between openings.
struct MatrixWindowData {
  // The dimensions of the last 创建, stored also when it was refused.
  std::int32_t rowCount = 0;
  std::int32_t columnCount = 0;
  // The matrix built element by element; empty until the first 创建.
  RealArray scalarMatrix;
  // The matrix boxes as the last matrix button read them.
  std::string matrix1Text;
  std::string matrix2Text;
};

// What the Fourier window keeps between openings.
struct FourierWindowData {
  // The working arrays of the one-dimensional operations.
  RealArray realSamples;
  RealArray imagSamples;
  // The two arrays of the row transform and the dimensions last requested for
  // each, stored also when 创建 refused them: they may disagree with the array.
  RealArray realArray;
  RealArray imagArray;
  std::int32_t realRowCount = 0;
  std::int32_t realColumnCount = 0;
  std::int32_t imagRowCount = 0;
  std::int32_t imagColumnCount = 0;
  // The caption of the operation clicked last; empty at the start.
  std::string lastOperation;
};

// What lives from program start to program end and is shared by the windows:
// the settings and their file, the message and help services, and the tool
// windows' adapters and the data they keep between openings.
struct AppState {
  AppState(const std::filesystem::path& programDirectory, Messages& messages, HelpFiles& helpFiles)
      : settingsFile(programDirectory), messages(messages), helpFiles(helpFiles) {}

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
};
