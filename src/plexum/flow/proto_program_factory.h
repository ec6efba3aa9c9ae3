// Lays out the protoprogram of a graph and an assignment. Both functions need the total output
// weights, and are instantiated for both graph kinds.
#pragma once

#include <map>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "plexum/graph/used_graph.h"
#include "plexum/iteration/proto_program.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

constexpr double default_tau = 0.85;

/// Parallel edges share an identifier. Each of them has atoms of its own, so the identifier
/// carries the mean of their normalised weights.
struct order_and_weight {
    unsigned long order;  ///< the edge identifier: the link's rank in (source, target) order
    double weight;
};

using edge_identifier_map = std::map<std::pair<unsigned long, unsigned long>, order_and_weight>;

template <class G>
edge_identifier_map compute_edge2identifier_map(const G& graph, typename G::directed_category = {});

/// The relations must be renumbered and cover every vertex. The protoprogram takes over
/// `vertex_rates`, which is null or comes from malloc; it has the default tau and fixes nothing.
/// Writes the size of its atoms to standard output.
template <class G>
boost::shared_ptr<fpi__protoprogram_tag> create_protoprogram(const G& graph,
                                                             const entity_map& relations,
                                                             double* vertex_rates);

}  // namespace plexum
