/*
 * Fills a relation map from a module file through a callback for each membership.
 */
#include "plexum/overlap/read_map.h"

#include "plexum/graph/read_memberships.h"

namespace plexum {

void read_map(std::istream& in, const ids_and_names& vertex_names, entity_map& relations,
              ids_and_names& module_names) {
    unsigned long lines = 0;
    const auto record = [&](unsigned long vertex, unsigned long module) {
        // The number advances even when a repeated pair is refused.
        relations.insert({module, vertex, lines++, 0});
    };
    detail::read_memberships(in, vertex_names, module_names, record);
}

}  // namespace plexum
