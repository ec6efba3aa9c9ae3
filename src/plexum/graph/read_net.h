#pragma once

#include <iosfwd>
#include <string>

#include "plexum/graph/ids_and_names.h"
#include "plexum/graph/used_graph.h"
#include "plexum/graph/vertex_numbering.h"
#include "plexum/reader/netparse.h"

namespace plexum {

/// Loads a network file. Vertex indices follow the order of the vertex lines; the numbers written
/// in the file only serve to resolve the edge lines. Of several vertices with the same label, the
/// name table knows the first.
template <class G>
void read_net(std::istream& stream, G& graph, ids_and_names& vertex_names) {
    detail::vertex_numbering numbering;

    const auto add_vertex = [&](unsigned long number, const std::string& label) {
        const unsigned long vertex = boost::add_vertex(graph);
        graph[vertex].name = label;
        const auto known_labels = vertex_names.pairs.size();
        vertex_names.insert(label, vertex);
        const bool label_is_new = vertex_names.pairs.size() > known_labels;
        numbering.record(number, label_is_new ? vertex : vertex_names.name2id_const(label));
    };
    const auto add_edge = [&](unsigned long from, unsigned long to, double weight) {
        const unsigned long source = numbering.vertex_of(from);
        boost::add_edge(source, numbering.vertex_of(to), edge_info{weight}, graph);
    };
    read_pajek(stream, add_vertex, add_edge);
}

}  // namespace plexum
