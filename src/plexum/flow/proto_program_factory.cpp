// Identifiers and source atoms both ascend with the link's source. One walk over the sources can
// therefore number the links and put each atom in its final place, with no map to look them up in.
#include "plexum/flow/proto_program_factory.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "plexum/iteration/malloc_ptr.h"
#include "plexum/overlap/flat_relations.h"

namespace plexum {
namespace {

using detail::allocate_zeroed;
using detail::flat_relations;

// One distinct (source, target) pair. The identifier holds its rank and the mean normalised weight
// of its parallel edges, and parallel_edges says how many times its atoms must be written.
struct numbered_link {
    unsigned long source;
    unsigned long target;
    unsigned long parallel_edges;
    order_and_weight identifier;
};

/// Visits the links in (source, target) order, parallel edges as one.
template <class G, class Visitor>
void for_each_numbered_link(const G& graph, Visitor&& visit) {
    // One buffer serves all sources; it is cleared for each of them and keeps its capacity.
    std::vector<std::pair<unsigned long, double>> row;
    unsigned long order = 0;
    for (unsigned long source = 0; source < boost::num_vertices(graph); ++source) {
        row.clear();
        for (const auto edge : edges_from(source, graph)) {
            // The weight becomes a share of the source's total output weight, so the totals must
            // have been calculated before this walk.
            row.emplace_back(boost::target(edge, graph),
                             graph[edge].weight / graph[source].total_output_weight);
        }
        // Pairs sort by target first, which brings parallel edges together for the grouping below,
        // and then by weight, so the sum does not depend on the order in which the edges were
        // inserted.
        std::sort(row.begin(), row.end());

        for (auto entry = row.begin(); entry != row.end();) {
            const unsigned long target = entry->first;
            unsigned long count = 0;
            double sum = 0.0;
            // Consumes one run of equal targets. The row (3, 0.2), (3, 0.3), (5, 0.5) yields a
            // link to 3 with count 2 and mean 0.25, then a link to 5 with count 1 and weight 0.5.
            // The first entry of a run matches its own target, so count is at least 1 at the
            // division.
            for (; entry != row.end() && entry->first == target; ++entry, ++count) {
                sum += entry->second;
            }
            visit(numbered_link{source, target, count, {order++, sum / count}});
        }
    }
}

/// How the atoms of one vertex are laid out, while the source atoms are being filled in.
struct atom_rows {
    size_t stride;       ///< the atoms of each relation, its target atom included
    size_t next_source;  ///< where the first relation's next source atom goes
};

// Gives each vertex a block with one row per relation, each row being a target atom followed by
// its source atoms. With 2 relations and in-edges from sources that have 3 and 1 relations, the
// stride is 1 + 3 + 1 = 5 and the block takes 10 atoms. If it begins at 20, the target atoms go to
// 20 and 25, and the first source atoms to 21 and 26.
template <class G>
std::vector<atom_rows> lay_out_atoms(const G& graph, const flat_relations& relations,
                                     fpi__protoprogram_tag& proto) {
    proto.node_first_atom = allocate_zeroed<size_t>(proto.num_nodes);
    proto.num_node_memberships = allocate_zeroed<size_t>(proto.num_nodes);
    std::vector<atom_rows> rows(proto.num_nodes);
    for (unsigned long v = 0; v < proto.num_nodes; ++v) {
        // num_atoms is still the start of this vertex's block here; the slot after it is the first
        // one free for a source atom.
        rows[v] = {1, proto.num_atoms + 1};
        // Parallel edges are counted one by one, which must agree with the repeated
        // write_source_atoms calls in create_protoprogram, or the rows would overrun or keep gaps.
        for (const auto edge : edges_into(v, graph)) {
            rows[v].stride += relations.count(boost::source(edge, graph));
        }
        proto.node_first_atom[v] = proto.num_atoms;
        proto.num_node_memberships[v] = relations.count(v);
        proto.num_atoms += relations.count(v) * rows[v].stride;
    }
    // The array can be allocated only now, when the loop has summed the size of all blocks.
    proto.atoms = allocate_zeroed<fpi__pp_atom_tag>(proto.num_atoms);
    return rows;
}

// Module, vertex and variable are narrowed to 32 bits, so larger numbers would lose their high
// bits.
fpi__pp_atom_tag make_atom(uint64_t flags, uint64_t weight_id, unsigned long module,
                           unsigned long vertex, unsigned long variable) {
    return {flags, weight_id, static_cast<uint32_t>(module), static_cast<uint32_t>(vertex),
            static_cast<uint32_t>(variable)};
}

// Places the atom that opens each row. It relies on node_first_atom and the strides, so
// lay_out_atoms has to run first.
void write_target_atoms(const flat_relations& relations, const std::vector<atom_rows>& rows,
                        fpi__protoprogram_tag& proto) {
    for (unsigned long v = 0; v < proto.num_nodes; ++v) {
        size_t position = proto.node_first_atom[v];
        for (const unsigned long variable : relations.ordinals(v)) {
            proto.atoms[position] =
                make_atom(detail::target_atom_flag, 0, relations.module(variable), v, variable);
            position += rows[v].stride;
        }
    }
}

/// Gives every relation of the link's target one atom for each relation of its source.
void write_source_atoms(const numbered_link& link, const flat_relations& relations, atom_rows& rows,
                        fpi__pp_atom_tag* atoms) {
    // Each relation of the source fills one column of the target's block, so all rows receive the
    // same source atoms in the same order.
    for (const unsigned long variable : relations.ordinals(link.source)) {
        const unsigned long module = relations.module(variable);
        // If the target vertex also has a relation in the source's module, the flags carry the
        // overlap flag combined with what find returned; otherwise they are zero.
        const auto overlap = relations.find(link.target, module);
        const auto atom = make_atom(overlap ? detail::overlap_atom_flag | *overlap : 0,
                                    link.identifier.order, module, link.source, variable);
        for (size_t row = 0; row < relations.count(link.target); ++row) {
            atoms[rows.next_source + row * rows.stride] = atom;
        }
        // Moves one column to the right. The cursor persists between calls, so the next parallel
        // edge or the next link into this target continues where this one stopped.
        ++rows.next_source;
    }
}

// Lists the relations of vertices without out-edges. The array is first sized for the case that
// every relation belongs to a sink, then cut to the entries written.
template <class G>
void list_sinks(const G& graph, const flat_relations& relations, fpi__protoprogram_tag& proto) {
    proto.sink_variables = allocate_zeroed<size_t>(proto.num_variables);
    for (unsigned long v = 0; v < proto.num_nodes; ++v) {
        if (boost::out_degree(v, graph) > 0) continue;
        for (const unsigned long variable : relations.ordinals(v)) {
            proto.sink_variables[proto.num_sink_variables++] = variable;
        }
    }
    detail::shrink_block(proto.sink_variables, proto.num_sink_variables);
}

}  // namespace

// Links arrive in ascending key order, so the end of the map is always the right hint and no
// insertion has to search.
template <class G>
edge_identifier_map compute_edge2identifier_map(const G& graph, typename G::directed_category) {
    edge_identifier_map identifiers;
    for_each_numbered_link(graph, [&](const numbered_link& link) {
        identifiers.emplace_hint(identifiers.end(), std::pair(link.source, link.target),
                                 link.identifier);
    });
    return identifiers;
}

template <class G>
boost::shared_ptr<fpi__protoprogram_tag> create_protoprogram(const G& graph,
                                                             const entity_map& relations,
                                                             double* vertex_rates) {
    // The holder owns the array until release() hands it to the protoprogram, so an exception from
    // the allocation in between does not leave it without an owner.
    detail::malloc_ptr<double> rates(vertex_rates);
    // The counters of atoms, sink variables and weights are only ever incremented from here on, so
    // they depend on the zeroed memory.
    boost::shared_ptr<fpi__protoprogram_tag> proto(allocate_zeroed<fpi__protoprogram_tag>(),
                                                   fpi__free_protoprogram);
    proto->vertex_rates = rates.release();
    proto->tau = default_tau;
    proto->num_variables = relations.size();
    proto->num_nodes = boost::num_vertices(graph);

    const flat_relations flat(relations, proto->num_nodes);
    std::vector<atom_rows> rows = lay_out_atoms(graph, flat, *proto);
    write_target_atoms(flat, rows, *proto);
    list_sinks(graph, flat, *proto);

    // An upper bound: an undirected edge gives a link in each direction, while parallel edges
    // share one entry. The surplus is cut off after the walk.
    proto->normalized_weights = allocate_zeroed<double>(2 * boost::num_edges(graph));
    for_each_numbered_link(graph, [&](const numbered_link& link) {
        // Weights are appended in the order in which the links are numbered, so a link's weight
        // stands at index identifier.order, the number its atoms store.
        proto->normalized_weights[proto->num_normalized_weights++] = link.identifier.weight;
        // Every parallel edge writes its own atoms with the mean weight, which preserves the
        // total: two edges of 0.2 and 0.3 count as 2 * 0.25 = 0.5.
        for (unsigned long edge = 0; edge < link.parallel_edges; ++edge) {
            write_source_atoms(link, flat, rows[link.target], proto->atoms);
        }
    });
    detail::shrink_block(proto->normalized_weights, proto->num_normalized_weights);

    std::cout << "Size of the array " << proto->num_atoms * sizeof(fpi__pp_atom_tag) << std::endl;
    return proto;
}

// The template bodies are visible only here, so another graph kind needs its own instantiation to
// link.
template edge_identifier_map compute_edge2identifier_map(const undirected_graph&,
                                                         undirected_graph::directed_category);
template edge_identifier_map compute_edge2identifier_map(const bidirectional_graph&,
                                                         bidirectional_graph::directed_category);
template boost::shared_ptr<fpi__protoprogram_tag> create_protoprogram(const undirected_graph&,
                                                                      const entity_map&, double*);
template boost::shared_ptr<fpi__protoprogram_tag> create_protoprogram(const bidirectional_graph&,
                                                                      const entity_map&, double*);

}  // namespace plexum
