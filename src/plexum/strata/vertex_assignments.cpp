#include "plexum/strata/vertex_assignments.h"

#include <algorithm>

namespace plexum {
namespace {

void number_and_index(vertex_assignments& assignments) {
    auto& [tuples, starts] = assignments;
    starts.clear();
    if (!tuples.empty()) starts.reserve(tuples.back().vertex + 2);

    unsigned long ordinal = 0;
    for (auto tuple = tuples.begin(); tuple != tuples.end(); ++tuple) {
        tuple->ordinal = ordinal++;
        while (starts.size() <= tuple->vertex) starts.push_back(tuple);
    }
    starts.push_back(tuples.end());
}

}  // namespace

vertex_assignments::vertex_assignments(const vertex_assignments& other) : tuples(other.tuples) {
    number_and_index(*this);
}

std::set<unsigned long> vertex_assignments::get_all_modules() const {
    std::set<unsigned long> modules;
    for (const vertex_assignment_tuple& tuple : tuples) modules.insert(tuple.module);
    return modules;
}

void add_assignation_and_break_invariants(boost::shared_ptr<vertex_assignments> assignments,
                                          unsigned long vertex, unsigned long module) {
    assignments->tuples.push_back({vertex, module});
}

void adjust_variable_numbers(vertex_assignments& assignments) {
    // Only what was added needs sorting, and that is often a single tuple.
    auto& tuples = assignments.tuples;
    const auto first_added =
        std::is_sorted_until(tuples.begin(), tuples.end(), in_vertex_module_order);
    std::list<vertex_assignment_tuple> added;
    added.splice(added.end(), tuples, first_added, tuples.end());
    added.sort(in_vertex_module_order);
    tuples.merge(added, in_vertex_module_order);
    number_and_index(assignments);
}

bool has_multiple_assignments(const vertex_assignments& assignments) {
    const auto overlap = [](const vertex_assignment_tuple& a, const vertex_assignment_tuple& b) {
        return a.vertex == b.vertex && a.module != b.module;
    };
    const auto& tuples = assignments.tuples;
    return std::adjacent_find(tuples.begin(), tuples.end(), overlap) != tuples.end();
}

}  // namespace plexum
