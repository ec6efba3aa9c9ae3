#pragma once

#include "plexum/overlap/crossings.h"

namespace plexum {

/// The place for a start vector of the iteration. It leaves `probabilities` as they are: the
/// transcription chooses the start values. Instantiated for undirected_graph.
template <class G>
void initial_guess(const G& graph, const entity_map& relations, double* probabilities);

}  // namespace plexum
