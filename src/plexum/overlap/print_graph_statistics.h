#pragma once

#include <ostream>

#include <boost/format.hpp>

#include "plexum/graph/ids_and_names.h"
#include "plexum/graph/used_graph.h"

namespace plexum {

/// The number of edges and the degree of each vertex, in which a self-loop counts twice.
template <class G>
void print_graph_statistics(const G& graph, const ids_and_names& vertex_names, std::ostream& out) {
    out << "Num edges: " << boost::num_edges(graph) << std::endl;
    out << "Vertex | Degree " << std::endl;
    boost::format row(" %|6s| | %|6s| |");
    for (unsigned long v = 0; v < boost::num_vertices(graph); ++v) {
        out << row % vertex_names.id2name(v) % boost::out_degree(v, graph) << std::endl;
    }
}

}  // namespace plexum
