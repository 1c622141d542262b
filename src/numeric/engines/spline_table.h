#pragma once

#include "real_array.h"

#include <vector>

// The coefficient table of the natural cubic spline through the knots xs
// (ascending, distinct, at least one) with the values ys: row i holds
// (a, b, c, d) of the cubic a + b·t + c·t² + d·t³, t = X − xs[i], the last
// row the straight line with the end slope. table is xs.size() × 4.

// Every coefficient the double nearest to its exact value. The second
// derivatives are solved in doubles and refined until the exact residual of
// the system bounds each coefficient tightly enough to round it. Where that
// fails (a value within the bound of a rounding tie), up to 100 knots the
// system is solved in exact rationals, and above that each coefficient is
// rounded from the refined solution.
void FillNearestSplineTable(const std::vector<double>& xs, const std::vector<double>& ys,
                            RealArray& table);

// Solved in doubles throughout: quick, without the guarantee.
void FillDoubleSplineTable(const std::vector<double>& xs, const std::vector<double>& ys,
                           RealArray& table);
