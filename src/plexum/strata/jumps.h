// A jump gives a vertex one more module.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <boost/function.hpp>

#include "plexum/strata/graph_and_memberships.h"

namespace plexum {

using jump = std::pair<unsigned long, unsigned long>;  ///< (vertex id, module id)
using jump_list = std::vector<jump>;
using jump_scores = std::map<jump, double>;

/// Scores a jump: by how it changes the map value, or by the value that it leads to.
using jump_prober = boost::function<double(const jump&)>;

/// Every pair of a vertex and a module that it lacks and that a neighbour has, by a link in either
/// direction. In ascending order.
std::unique_ptr<jump_list> enumerate_possible_jumps(record_ptr record);

/// Probes each jump once, enters it in the empty `scores`, and sorts the list by score, ties by
/// vertex and module. Throws std::runtime_error if a score is not a number.
void rank_jumps(jump_list& jumps, const jump_prober& prober, jump_scores& scores);

}  // namespace plexum
