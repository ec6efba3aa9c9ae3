#pragma once

#include <vector>

#include "plexum/strata/map_eq_calculator.h"

namespace plexum {

/// Whether links join all vertices, whatever their direction.
bool check_network_is_connected(const graph_dynamic_abstraction& graph);

/// Whether every vertex of the graph, and no other, has a module.
bool check_vertex_assignments(const graph_dynamic_abstraction& graph,
                              const vertex_assignments& assignments);

/// Whether the numbers are finite, as much flow enters each module as leaves it, and the modules'
/// flows and attractions each sum to 1.
bool check_module_numbers(const std::vector<module_numbers>& numbers);

/// Whether the flows of each vertex's memberships sum to its rate, and the rates to 1.
bool check_probabilities(const vertex_assignments& assignments,
                         const probability_vector& conditional, const probability_vector& total);

}  // namespace plexum
