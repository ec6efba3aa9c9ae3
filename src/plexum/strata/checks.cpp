/*
 * Yes-or-no tests of whether a network, its memberships and the numbers derived from them are
 * consistent. The checks only read their arguments and share no state, so they can run in any
 * order. Floating-point values are compared with one absolute tolerance, and a NaN or an infinity
 * fails the comparison.
 */
#include "plexum/strata/checks.h"

#include <algorithm>
#include <cmath>

namespace plexum {
namespace {

/// False also if either is not finite.
bool agree(double a, double b) {
    constexpr double tolerance = 1e-9;
    return std::fabs(a - b) <= tolerance;
}

// The link sums are tested for finiteness alone; the other fields need no such test, since agree
// fails on a NaN or an infinity.
bool is_balanced(const module_numbers& module) {
    return std::isfinite(module.input_links) && std::isfinite(module.output_links) &&
           agree(module.input_flow, module.output_flow) &&
           agree(module.s, module.no_sinks_weight + module.sinks_weight + module.output_flow);
}

}  // namespace

bool check_network_is_connected(const graph_dynamic_abstraction& graph) {
    if (graph.num_vertices() == 0) return true;
    std::vector<bool> seen(graph.num_vertices());
    std::vector<unsigned long> found{0};
    std::vector<unsigned long> neighbours;
    seen[0] = true;
    // The vector is both queue and result: next walks it while newly met vertices are appended,
    // each once.
    for (std::size_t next = 0; next < found.size() && found.size() < seen.size(); ++next) {
        neighbours.clear();
        graph.adj_vertices(found[next], neighbours);
        for (const unsigned long vertex : neighbours) {
            if (!seen[vertex]) found.push_back(vertex);
            seen[vertex] = true;
        }
    }
    return found.size() == seen.size();
}

bool check_vertex_assignments(const graph_dynamic_abstraction& graph,
                              const vertex_assignments& assignments) {
    std::vector<bool> assigned(graph.num_vertices());
    for (const vertex_assignment_tuple& tuple : assignments.tuples) {
        if (tuple.vertex >= assigned.size()) return false;
        assigned[tuple.vertex] = true;
    }
    return std::find(assigned.begin(), assigned.end(), false) == assigned.end();
}

bool check_module_numbers(const std::vector<module_numbers>& numbers) {
    double flow = 0.0;
    double attraction = 0.0;
    for (const module_numbers& module : numbers) {
        if (!is_balanced(module)) return false;
        flow += module.no_sinks_weight + module.sinks_weight;
        attraction += module.attraction;
    }
    // A NaN or infinite attraction passes is_balanced but spoils the sum, and so fails here.
    return numbers.empty() || (agree(flow, 1.0) && agree(attraction, 1.0));
}

bool check_probabilities(const vertex_assignments& assignments,
                         const probability_vector& conditional, const probability_vector& total) {
    if (conditional.size() != assignments.tuples.size()) return false;
    std::vector<double> sums(total.size());
    for (const vertex_assignment_tuple& tuple : assignments.tuples) {
        if (tuple.vertex >= sums.size()) return false;
        sums[tuple.vertex] += conditional[tuple.ordinal];
    }
    // A vertex without tuples keeps a sum of 0, so its total must be 0 too, within the tolerance.
    // Memberships of 0.1 and 0.2 need a total of 0.3.
    return std::equal(sums.begin(), sums.end(), total.begin(), agree) &&
           (total.empty() || agree(boost::numeric::ublas::sum(total), 1.0));
}

}  // namespace plexum
