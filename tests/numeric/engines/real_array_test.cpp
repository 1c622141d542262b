/*
 * Checks that a default RealArray has one dimension of size zero and is not a vector, and that a
 * matrix's flat storage runs row by row.
 */
#include "real_array.h"

#include <gtest/gtest.h>

TEST(RealArray, StartsAsOneEmptyDimension) {
  const RealArray empty;
  EXPECT_EQ(empty.DimensionCount(), 1u);
  EXPECT_EQ(empty.Dimension(0), 0u);
  EXPECT_FALSE(empty.IsVector());
}

TEST(RealArray, MatrixIsStoredRowByRow) {
  RealArray matrix = RealArray::Matrix(2, 3);
  matrix.At(1, 0) = 7;
  EXPECT_TRUE(matrix.IsMatrix());
  EXPECT_EQ(matrix.Dimension(0), 2u);
  EXPECT_EQ(matrix.Dimension(1), 3u);
  EXPECT_EQ(matrix.Dimension(2), 0u);
  // With three columns, element (1, 0) sits at flat index 1·3 + 0 = 3.
  EXPECT_EQ(matrix[3], 7);
}
