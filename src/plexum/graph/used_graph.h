// The two graph kinds. Vertices are numbered from 0 in the order they were added, parallel edges
// stay separate, and an undirected self-loop stands twice in its vertex's incidence list.
#pragma once

#include <cstdint>
#include <string>

#include <boost/graph/adjacency_list.hpp>
#include <boost/range/iterator_range_core.hpp>

namespace plexum {

struct vertex_info {
    std::string name;
    std::uint64_t reserved = 0;
    double total_output_weight = 0.0;  ///< set by calculate_total_output_weight
};

struct edge_info {
    double weight;
};

using undirected_graph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, vertex_info, edge_info,
                          boost::no_property, boost::listS>;
using bidirectional_graph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS, vertex_info, edge_info,
                          boost::no_property, boost::listS>;

template <class G>
constexpr bool is_directed_kind = boost::is_directed_graph<G>::value;

/// Every edge once, in the order of insertion.
template <class G>
auto edges_of(const G& graph) {
    return boost::make_iterator_range(boost::edges(graph));
}

/// The edges whose source is `vertex`; in an undirected graph, its incidence list.
template <class G>
auto edges_from(unsigned long vertex, const G& graph) {
    return boost::make_iterator_range(boost::out_edges(vertex, graph));
}

/// The edges whose target is `vertex`; in an undirected graph, its incidence list.
template <class G>
auto edges_into(unsigned long vertex, const G& graph) {
    return boost::make_iterator_range(boost::in_edges(vertex, graph));
}

/// Calls visit(from, to, weight) for each way in which an edge can be followed, in the order of
/// insertion: once for an arc, forth and then back for an undirected edge.
template <class G, class Visitor>
void for_each_link(const G& graph, Visitor&& visit) {
    for (const auto edge : edges_of(graph)) {
        const unsigned long source = boost::source(edge, graph);
        const unsigned long target = boost::target(edge, graph);
        visit(source, target, graph[edge].weight);
        if constexpr (!is_directed_kind<G>) visit(target, source, graph[edge].weight);
    }
}

/// Sets every vertex's `total_output_weight`, the divisor of its transition probabilities.
template <class G>
void calculate_total_output_weight(G& graph) {
    for (unsigned long v = 0; v < boost::num_vertices(graph); ++v) {
        graph[v].total_output_weight = 0.0;
    }
    // The edge list gives each vertex its terms in the order of its own list, without a jump in
    // memory for every weight.
    for_each_link(graph, [&](unsigned long from, unsigned long, double weight) {
        graph[from].total_output_weight += weight;
    });
}

}  // namespace plexum
