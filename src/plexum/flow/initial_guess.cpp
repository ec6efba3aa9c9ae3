/*
 * Defines an empty template and instantiates it for undirected_graph, so callers can link against
 * it.
 */
#include "plexum/flow/initial_guess.h"

#include "plexum/graph/used_graph.h"

namespace plexum {

template <class G>
void initial_guess(const G& /*graph*/, const entity_map& /*relations*/, double* /*probabilities*/) {
}

template void initial_guess(const undirected_graph&, const entity_map&, double*);

}  // namespace plexum
