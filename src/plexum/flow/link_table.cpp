/*
 * Expands each link into one entry for each pair of a source relation and a target relation in
 * different modules. One pass over the links counts the pairs to reserve memory, and a second pass
 * fills the table.
 */
#include "plexum/flow/link_table.h"

#include "plexum/overlap/flat_relations.h"

namespace plexum {
namespace {

using detail::flat_relations;

void process_endpoints(unsigned long from, unsigned long to, double weight,
                       const flat_relations& relations, std::vector<eta>& etas) {
    for (const unsigned long to_ordinal : relations.ordinals(to)) {
        for (const unsigned long from_ordinal : relations.ordinals(from)) {
            const unsigned long from_module = relations.module(from_ordinal);
            const unsigned long to_module = relations.module(to_ordinal);
            // A pair within one module crosses no border. With source modules 0 and 1 and target
            // modules 1 and 2, three of the four pairs get an entry and 1 to 1 is dropped.
            if (from_module == to_module) continue;
            etas.push_back({from_ordinal, to_ordinal, relations.find(to, from_module), from_module,
                            to_module, to, weight});
        }
    }
}

template <class G>
std::vector<eta> link_table(const G& graph, const entity_map& relations) {
    const flat_relations flat(relations, boost::num_vertices(graph));

    // Room for every pair of relations: what stays unwritten costs nothing, while a growing table
    // would for a moment stand in memory twice.
    std::size_t pairs = 0;
    for_each_link(graph, [&](unsigned long from, unsigned long to, double) {
        pairs += flat.count(from) * flat.count(to);
    });
    std::vector<eta> etas;
    etas.reserve(pairs);

    for_each_link(graph, [&](unsigned long from, unsigned long to, double weight) {
        // Dividing by the source's total output weight gives the transition probability: weight 2
        // out of a total of 8 becomes 0.25.
        process_endpoints(from, to, weight / graph[from].total_output_weight, flat, etas);
    });
    return etas;
}

}  // namespace

std::vector<eta> generate_eta_vector(const undirected_graph& graph, const entity_map& relations) {
    return link_table(graph, relations);
}

std::vector<eta> generate_eta_vector(const bidirectional_graph& graph,
                                     const entity_map& relations) {
    return link_table(graph, relations);
}

}  // namespace plexum
