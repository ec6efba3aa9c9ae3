#include "plexum/strata/vertex_assignments.h"

#include <algorithm>

namespace plexum {
namespace {

using tuple_iterator = std::list<vertex_assignment_tuple>::iterator;

/// Makes the tuple the start of its vertex, and of those before it, unless they have one.
void index(tuple_iterator tuple, std::vector<tuple_iterator>& starts) {
    while (starts.size() <= tuple->vertex) starts.push_back(tuple);
}

/// Sorts the last tuple in on the way, and gives up if any other is out of order. Moving values
/// rather than nodes keeps the list in the order of its memory.
bool number_and_index(vertex_assignments& assignments) {
    auto& [tuples, starts] = assignments;
    starts.clear();
    unsigned long ordinal = 0;
    for (auto tuple = tuples.begin(), previous = tuple; tuple != tuples.end(); previous = tuple++) {
        if (in_vertex_module_order(tuples.back(), *tuple)) std::swap(tuples.back(), *tuple);
        if (in_vertex_module_order(*tuple, *previous)) return false;
        tuple->ordinal = ordinal++;
        index(tuple, starts);
    }
    starts.push_back(tuples.end());
    return true;
}

}  // namespace

vertex_assignments::vertex_assignments(const vertex_assignments& other) : tuples(other.tuples) {
    vertex_starts.reserve(other.vertex_starts.size());
    for (auto tuple = tuples.begin(); tuple != tuples.end(); ++tuple) index(tuple, vertex_starts);
    vertex_starts.push_back(tuples.end());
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
    while (!number_and_index(assignments)) assignments.tuples.sort(in_vertex_module_order);
}

bool has_multiple_assignments(const vertex_assignments& assignments) {
    const auto overlap = [](const vertex_assignment_tuple& a, const vertex_assignment_tuple& b) {
        return a.vertex == b.vertex && a.module != b.module;
    };
    const auto& tuples = assignments.tuples;
    return std::adjacent_find(tuples.begin(), tuples.end(), overlap) != tuples.end();
}

}  // namespace plexum
