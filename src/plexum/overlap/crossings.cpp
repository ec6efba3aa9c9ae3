/*
 * Looks up and counts relations through the ordered indices of the map, and renumbers it.
 * create_ordinals supplies the membership counts that is_partition_hard reads.
 */
#include "plexum/overlap/crossings.h"

#include <algorithm>
#include <string>

namespace plexum {
namespace {

// Equal keys are neighbours in an ordered index, so comparing with the previous relation is
// enough: the keys 3, 3, 5 count as 2, and an empty map as 0.
template <class OrderedIndex>
unsigned long count_distinct_keys(const OrderedIndex& index) {
    const auto key = index.key_extractor();
    unsigned long count = 0;
    const relation_tuple* previous = nullptr;
    for (const relation_tuple& relation : index) {
        if (previous == nullptr || key(relation) != key(*previous)) ++count;
        previous = &relation;
    }
    return count;
}

}  // namespace

const relation_tuple* find_relation(const entity_map& relations, unsigned long vertex,
                                    unsigned long module) {
    const auto& index = relations.get<vertex_module_index>();
    const auto found = index.find(boost::make_tuple(vertex, module));
    // Points into the map itself, so renumbering that map, which replaces its elements, leaves the
    // pointer dangling.
    return found == index.end() ? nullptr : &*found;
}

unsigned long count_modules(const entity_map& relations) {
    return count_distinct_keys(relations.get<module_index>());
}

unsigned long count_vertices(const entity_map& relations) {
    return count_distinct_keys(relations.get<vertex_index>());
}

bool is_partition_hard(const entity_map& relations) {
    return std::none_of(relations.begin(), relations.end(), [](const relation_tuple& relation) {
        return relation.membership_count > 1;
    });
}

too_many_relations::too_many_relations(unsigned long vertex_id, const std::string& description)
    : std::length_error("The vertex " + description + " has more than " +
                        std::to_string(max_relations_per_vertex) + " relations"),
      vertex(vertex_id) {}

void create_ordinals(const entity_map& source, entity_map& destination) {
    // Built apart and swapped in last, so the source stays readable when it is also the
    // destination, and a throw changes neither.
    entity_map renumbered;
    renumbered.get<variable_no_index>().reserve(source.size());

    const auto& sorted = source.get<vertex_module_index>();
    for (auto next = sorted.begin(); next != sorted.end();) {
        const unsigned long vertex = next->vertex;
        unsigned long count = 0;
        // Looks ahead over the run of this vertex, as its first relation already needs the full
        // count.
        for (auto same = next; same != sorted.end() && same->vertex == vertex; ++same) ++count;
        // The count must fit its 16-bit field, where 65536 would become 0.
        if (count > max_relations_per_vertex) {
            throw too_many_relations(vertex, "with the id " + std::to_string(vertex));
        }
        for (unsigned long i = 0; i < count; ++i, ++next) {
            // The size before the insertion is the next ordinal: after three relations, a vertex
            // with two modules gets 3 and 4, each with the count 2.
            renumbered.insert(renumbered.end(), {next->module, vertex, renumbered.size(), count});
        }
    }
    destination.swap(renumbered);
}

void create_ordinals(entity_map& relations) {
    create_ordinals(relations, relations);
}

}  // namespace plexum
