// The slow and obviously right evaluator. It writes the walk on the memberships down as a matrix,
// raises that to a huge power, and reads the flows across the borders off it.
#pragma once

#include <map>
#include <vector>

#include "support/toy_network.h"

namespace plexum::test {

struct dense_solution {
    std::vector<double> flows;                ///< in (vertex, module) order
    std::map<unsigned long, double> entries;  ///< by module number
    std::map<unsigned long, double> exits;
    double value = 0.0;
};

dense_solution solve_densely(const toy_network& network, double tau);

}  // namespace plexum::test
