// Operations on a renumbered entity map together with an activation.
#pragma once

#include <iosfwd>

#include "plexum/iteration/bitarray.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

inline bool is_active(const relation_tuple& relation, fpi__bitarray_tag* activation) {
    return fpi__bitarray_test_bit(activation, relation.get_ordinal()) != 0;
}

/// The number of active relations of the vertex.
unsigned long count_memberships(const entity_map& relations, fpi__bitarray_tag* activation,
                                unsigned long vertex);

/// The activation over `major` that selects the relations of `minor`; empty if `major` lacks one.
boost::shared_ptr<fpi__bitarray_tag> express_minor_crossing(const entity_map& major,
                                                            const entity_map& minor);

/// The active relations, renumbered.
entity_map restrict_entity(const entity_map& relations, fpi__bitarray_tag* activation);

/// Both listings take their names from the data directory.
void print_entity_map(const entity_map& relations, fpi__bitarray_tag* activation,
                      std::ostream& out);
void print_entity_map(const entity_map& relations, std::ostream& out);

}  // namespace plexum
