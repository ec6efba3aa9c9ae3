/*
 * Combines a relation map with an activation by testing the bit at each relation's ordinal. It can
 * count a vertex's active relations, cut a map down to them or, the other way round, build the
 * activation that selects a smaller map within a larger one. Both listings share print_listing, so
 * the two name tables must be registered before either is called.
 */
#include "plexum/overlap/entity_crossops.h"

#include <ostream>

#include <boost/format.hpp>

#include "plexum/overlap/data_directory.h"

namespace plexum {
namespace {

/// Without an activation, `row` must have no column for it.
void print_listing(const entity_map& relations, fpi__bitarray_tag* activation, const char* header,
                   boost::format row, std::ostream& out) {
    // Both lookups throw if a table is not registered, and they come before the header so that
    // nothing is printed in that case.
    const ids_and_names& vertices = dd_ids_and_names_at(vertex_names_key);
    const ids_and_names& modules = dd_ids_and_names_at(module_names_key);
    out << header << std::endl;
    for (const relation_tuple& relation : relations) {
        row % vertices.id2name(relation.vertex) % modules.id2name(relation.module) %
            relation.get_ordinal();
        // boost::format throws when it is given more arguments than it has places, so the fourth
        // is fed only with an activation. Once printed, the format starts afresh at the next
        // argument.
        if (activation) row % fpi__bitarray_test_bit(activation, relation.get_ordinal());
        out << row << std::endl;
    }
}

}  // namespace

unsigned long count_memberships(const entity_map& relations, fpi__bitarray_tag* activation,
                                unsigned long vertex) {
    unsigned long count = 0;
    for (const relation_tuple& relation : relations_of(relations, vertex)) {
        if (is_active(relation, activation)) ++count;
    }
    return count;
}

boost::shared_ptr<fpi__bitarray_tag> express_minor_crossing(const entity_map& major,
                                                            const entity_map& minor) {
    auto activation = bitarray_filled(major.size(), false);
    for (const relation_tuple& relation : minor) {
        // The twin is found by vertex and module because the ordinals of the two maps differ: a
        // relation may be 0 in the minor map and 7 in the major one, and then bit 7 is set.
        const relation_tuple* twin = find_relation(major, relation.vertex, relation.module);
        if (twin == nullptr) return {};
        fpi__bitarray_set_bit(activation.get(), twin->get_ordinal(), 1);
    }
    return activation;
}

entity_map restrict_entity(const entity_map& relations, fpi__bitarray_tag* activation) {
    entity_map active;
    for (const relation_tuple& relation : relations) {
        if (is_active(relation, activation)) active.insert(relation);
    }
    // The copies still carry the numbering of the full map. If 1 and 4 were active, they become 0
    // and 1 here, and the counts cover active relations only, so the old activation does not fit
    // the result.
    create_ordinals(active);
    return active;
}

void print_entity_map(const entity_map& relations, fpi__bitarray_tag* activation,
                      std::ostream& out) {
    print_listing(relations, activation, "vertex | module | variable no | active ",
                  boost::format("%8s %8d %8d %6s"), out);
}

void print_entity_map(const entity_map& relations, std::ostream& out) {
    print_listing(relations, nullptr, "vertex | module | variable no ",
                  boost::format("%8s %8s %8d"), out);
}

}  // namespace plexum
