/*
 * Builds RealArray values: a default empty vector, zero-filled vectors and matrices, and a vector
 * around given values, each made through the private constructor, which stores dimensions and
 * values without checking that they agree.
 */
#include "real_array.h"

#include <utility>

RealArray::RealArray() : dimensions_{0} {}

RealArray::RealArray(std::vector<std::size_t> dimensions, std::vector<double> values)
    : dimensions_(std::move(dimensions)), values_(std::move(values)) {}

RealArray RealArray::Vector(std::size_t size) {
  return RealArray({size}, std::vector<double>(size, 0.0));
}

RealArray RealArray::Matrix(std::size_t rows, std::size_t columns) {
  // The values run row by row, so 2 × 3 gives six zeros, with element (1, 0) at index 3.
  return RealArray({rows, columns}, std::vector<double>(rows * columns, 0.0));
}

RealArray RealArray::FromValues(std::vector<double> values) {
  const std::size_t size = values.size();
  return RealArray({size}, std::move(values));
}
