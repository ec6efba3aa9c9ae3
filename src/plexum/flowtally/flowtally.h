// One run of flowtally: load, check, evaluate, print.
#pragma once

#include <boost/program_options/variables_map.hpp>

#include "plexum/graph/used_graph.h"
#include "plexum/overlap/crossings.h"

namespace plexum::flowtally {

void worker_routine(const boost::program_options::variables_map& vm);

/// Names the first vertex without a relation on standard error, and throws "UnassignedVertex".
void check_relation_count(const undirected_graph& graph, const entity_map& relations);

}  // namespace plexum::flowtally
