#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include <boost/shared_ptr.hpp>

namespace plexum {

/// One membership of a vertex in a module.
struct vertex_assignment_tuple {
    unsigned long vertex;
    unsigned long module;
    unsigned long ordinal = 0;  ///< its position in the list, and so in every vector of flows
    std::uint64_t extra = 0;
};

inline bool in_vertex_module_order(const vertex_assignment_tuple& a,
                                   const vertex_assignment_tuple& b) {
    return a.vertex != b.vertex ? a.vertex < b.vertex : a.module < b.module;
}

/// An overlapping assignment. A membership may be listed several times, and then counts once.
struct vertex_assignments {
    /// In (vertex, module) order.
    std::list<vertex_assignment_tuple> tuples;
    /// The tuples of vertex v run from entry v to entry v + 1; for a vertex without a module the
    /// two are equal. The entry after the last vertex that has one is the end of the list.
    std::vector<std::list<vertex_assignment_tuple>::iterator> vertex_starts;

    vertex_assignments() = default;
    vertex_assignments(const vertex_assignments& other);
    vertex_assignments& operator=(const vertex_assignments&) = delete;

    std::set<unsigned long> get_all_modules() const;
};

/// Adds a membership. The assignment is of no use until adjust_variable_numbers has been called.
void add_assignation_and_break_invariants(boost::shared_ptr<vertex_assignments> assignments,
                                          unsigned long vertex, unsigned long module);

/// Restores the order, the ordinals and the index.
void adjust_variable_numbers(vertex_assignments& assignments);

/// Whether some vertex is in several modules.
bool has_multiple_assignments(const vertex_assignments& assignments);

namespace detail {

/// Visits the first tuple of each membership.
template <class Visitor>
void for_each_membership(const vertex_assignments& assignments, Visitor&& visit) {
    const vertex_assignment_tuple* previous = nullptr;
    for (const vertex_assignment_tuple& tuple : assignments.tuples) {
        if (previous == nullptr || in_vertex_module_order(*previous, tuple)) visit(tuple);
        previous = &tuple;
    }
}

}  // namespace detail
}  // namespace plexum
