#pragma once

#include <iosfwd>

#include "plexum/graph/used_graph.h"
#include "plexum/strata/graph_and_memberships.h"

namespace plexum::hillstep {

/// Reads both files into a record that owns all its parts, and refuses weights that define no
/// walk. Instantiated for undirected_graph and bidirectional_graph.
template <class G>
record_ptr load_record(std::istream& network, std::istream& modules);

}  // namespace plexum::hillstep
