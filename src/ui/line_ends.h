#pragma once

#include <QString>

#include <string>

// The program's texts end their lines in CR LF; Qt's edit boxes hold LF.
QString FromCrLf(const std::string& text);
std::string ToCrLf(const QString& text);
