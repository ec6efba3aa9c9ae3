#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "plexum/graph/ids_and_names.h"
#include "plexum/graph/used_graph.h"
#include "plexum/graph/vertex_numbering.h"
#include "plexum/reader/netparse.h"

namespace plexum {
namespace detail {

struct pending_edge {
    unsigned long source;
    unsigned long target;
    double weight;
};

/// With room made in each vertex's lists beforehand, nothing is allocated between one edge and the
/// next. They then lie in memory in their order, which makes every later walk over them fast.
template <class G>
void add_edges(const std::vector<pending_edge>& edges, G& graph) {
    std::vector<std::size_t> out_degrees(boost::num_vertices(graph));
    std::vector<std::size_t> in_degrees(boost::num_vertices(graph));
    for (const pending_edge& edge : edges) {
        ++out_degrees[edge.source];
        ++(is_directed_kind<G> ? in_degrees : out_degrees)[edge.target];
    }
    for (unsigned long v = 0; v < boost::num_vertices(graph); ++v) {
        graph.out_edge_list(v).reserve(out_degrees[v]);
        if constexpr (is_directed_kind<G>) boost::in_edge_list(graph, v).reserve(in_degrees[v]);
    }
    for (const pending_edge& edge : edges) {
        boost::add_edge(edge.source, edge.target, edge_info{edge.weight}, graph);
    }
}

}  // namespace detail

/// Loads a network file. Vertex indices follow the order of the vertex lines; the numbers written
/// in the file only serve to resolve the edge lines. Of several vertices with the same label, the
/// name table knows the first. After a failure the graph holds what was read before it.
template <class G>
void read_net(std::istream& stream, G& graph, ids_and_names& vertex_names) {
    detail::vertex_numbering numbering;
    std::vector<detail::pending_edge> edges;

    const auto add_vertex = [&](unsigned long number, const std::string& label) {
        const unsigned long vertex = boost::add_vertex(graph);
        graph[vertex].name = label;
        const auto known_labels = vertex_names.pairs.size();
        vertex_names.insert(label, vertex);
        const bool label_is_new = vertex_names.pairs.size() > known_labels;
        numbering.record(number, label_is_new ? vertex : vertex_names.name2id_const(label));
    };
    const auto add_edge = [&](unsigned long from, unsigned long to, double weight) {
        edges.push_back({numbering.vertex_of(from), numbering.vertex_of(to), weight});
    };

    try {
        read_pajek(stream, add_vertex, add_edge);
    } catch (...) {
        detail::add_edges(edges, graph);
        throw;
    }
    detail::add_edges(edges, graph);
}

}  // namespace plexum
