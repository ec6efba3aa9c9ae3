// A vertex overlaps when several of its relations are active. The island of a seed is the seed
// and every overlapping vertex that can be reached from it through overlapping vertices: those
// whose flows can change when the seed gains a relation.
#pragma once

#include <boost/tuple/tuple.hpp>

#include "plexum/graph/graph_dynamic_abstraction.h"
#include "plexum/graph/used_graph.h"
#include "plexum/iteration/bitarray.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

/// The vertices in ascending order, which the caller frees with delete[], and their number.
using island_array = boost::tuples::tuple<unsigned long*, unsigned long>;

island_array connected_islands_of_overlaps_gda(
    const boost::shared_ptr<graph_dynamic_abstraction>& graph, const entity_map& relations,
    fpi__bitarray_tag* activation, unsigned long seed);

/// Instantiated for undirected_graph.
template <class G>
island_array connected_islands_of_overlaps(const G& graph, const entity_map& relations,
                                           fpi__bitarray_tag* activation, unsigned long seed);

/// Calls f(target, edge) for each out-edge of the vertex.
template <class G, class F>
void do_with_adjacent(const G& graph, unsigned long vertex, F f) {
    for (const auto edge : edges_from(vertex, graph)) f(boost::target(edge, graph), edge);
}

}  // namespace plexum
