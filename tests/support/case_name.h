#pragma once

#include <string>

// Names each row of a parameterised test after the `name` of its case.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };
