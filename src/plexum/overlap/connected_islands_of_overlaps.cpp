/*
 * Finds the island of a seed by a breadth-first search that passes only through vertices with more
 * than one active relation. The two entry points differ in how they list neighbours, by
 * adj_vertices or by the out-edges, and hand that to search_island as a callable.
 */
#include "plexum/overlap/connected_islands_of_overlaps.h"

#include <algorithm>
#include <list>
#include <set>
#include <vector>

#include "plexum/overlap/entity_crossops.h"

namespace plexum {
namespace {

template <class NeighbourLister>
island_array search_island(const NeighbourLister& append_neighbours, const entity_map& relations,
                           fpi__bitarray_tag* activation, unsigned long seed) {
    // A vertex is marked as it is queued, so it is expanded once however dense the island is.
    std::set<unsigned long> island{seed};
    // Reused from round to round to save allocations; it must be cleared each time because the
    // listers append.
    std::vector<unsigned long> neighbours;
    for (std::list<unsigned long> queue{seed}; !queue.empty(); queue.pop_front()) {
        neighbours.clear();
        append_neighbours(queue.front(), neighbours);
        for (const unsigned long vertex : neighbours) {
            // The seed is not put to this test, so it is in its island even with one active
            // relation or none. The insertion also filters out vertices listed twice, as with
            // parallel edges.
            if (count_memberships(relations, activation, vertex) > 1 &&
                island.insert(vertex).second) {
                queue.push_back(vertex);
            }
        }
    }

    // The set is sorted already, so a plain copy yields the ascending order.
    auto* vertices = new unsigned long[island.size()];
    std::copy(island.begin(), island.end(), vertices);
    return {vertices, island.size()};
}

}  // namespace

island_array connected_islands_of_overlaps_gda(
    const boost::shared_ptr<graph_dynamic_abstraction>& graph, const entity_map& relations,
    fpi__bitarray_tag* activation, unsigned long seed) {
    const auto append_neighbours = [&](unsigned long vertex, std::vector<unsigned long>& list) {
        graph->adj_vertices(vertex, list);
    };
    return search_island(append_neighbours, relations, activation, seed);
}

template <class G>
island_array connected_islands_of_overlaps(const G& graph, const entity_map& relations,
                                           fpi__bitarray_tag* activation, unsigned long seed) {
    const auto append_neighbours = [&](unsigned long vertex, std::vector<unsigned long>& list) {
        do_with_adjacent(graph, vertex, [&](unsigned long to, const auto&) { list.push_back(to); });
    };
    return search_island(append_neighbours, relations, activation, seed);
}

// The template is defined in this file, so another graph type needs its own line here, or its
// callers will not link.
template island_array connected_islands_of_overlaps(const undirected_graph&, const entity_map&,
                                                    fpi__bitarray_tag*, unsigned long);

}  // namespace plexum
