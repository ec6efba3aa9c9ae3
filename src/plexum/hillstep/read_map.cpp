#include "plexum/hillstep/read_map.h"

#include <algorithm>

#include "plexum/graph/read_memberships.h"

namespace plexum {

void read_map(std::istream& stream, const ids_and_names& vertex_names,
              vertex_assignments& assignments, ids_and_names& module_names) {
    auto& tuples = assignments.tuples;
    const auto record = [&](unsigned long vertex, unsigned long module) {
        tuples.push_back({vertex, module});
    };
    detail::read_memberships(stream, vertex_names, module_names, record);

    // Sorting the values, not the nodes, leaves the list in the order of its memory.
    std::vector<vertex_assignment_tuple> sorted(tuples.begin(), tuples.end());
    std::sort(sorted.begin(), sorted.end(), in_vertex_module_order);
    tuples.assign(sorted.begin(), sorted.end());
    adjust_variable_numbers(assignments);
}

}  // namespace plexum
