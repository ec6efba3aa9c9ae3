/*
 * Solves the walk by brute force. A state is a vertex together with one of its modules;
 * solve_densely fills a matrix with the chances of stepping between states, steady_flows squares
 * it until the walk has settled, and the flows that cross between modules give the value. Flows,
 * rows and columns share the order of the states, by vertex and then by module.
 */
#include "support/dense_solver.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plexum::test {
namespace {

using row = std::vector<double>;
using matrix = std::vector<row>;

struct state {
    unsigned long vertex;
    unsigned long module;
};

double sum(const row& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double plogp(double p) {
    return p > 0 ? p * std::log2(p) : 0;
}

row times(const row& left, const matrix& right) {
    row product(left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = 0; j < left.size(); ++j) product[j] += left[i] * right[i][j];
    }
    // Brings the sum back to 1, as rounding errors would otherwise grow with each squaring. It
    // also absorbs the extra 1 that steady_flows adds to each row. So left may have another total
    // than 1, but not 0.
    const double total = sum(product);
    for (double& entry : product) entry /= total;
    return product;
}

matrix link_weights(const toy_network& network) {
    matrix weights(network.modules.size(), row(network.modules.size()));
    for (const auto& edge : network.edges) {
        weights[edge.from][edge.to] += edge.weight;
        if (!network.directed) weights[edge.to][edge.from] += edge.weight;
    }
    return weights;
}

double step_probability(const toy_network& network, const matrix& weights, double tau, state from,
                        state to) {
    const auto& choices = network.modules[to.vertex];
    const double landing = 1.0 / weights.size() / choices.size();
    const double total = sum(weights[from.vertex]);
    // Without outgoing weight the walker teleports, even at tau 1.
    if (total == 0) return landing;

    // A walker keeps its module if the target vertex has it, and otherwise picks evenly among the
    // modules there. Take one link, tau 0.85, vertex 0 in modules 0 and 1, and vertex 1 in 0: from
    // vertex 1 the chance is 0.0375 + 0.85 = 0.8875 for module 0 of vertex 0 and 0.0375 for its
    // module 1.
    const double module_choice =
        choices.count(from.module) ? (to.module == from.module) : 1.0 / choices.size();
    return (1 - tau) * landing + tau * weights[from.vertex][to.vertex] / total * module_choice;
}

/// Where walkers end up that start as given. They rest every other step, which breaks any period.
row steady_flows(const row& start, matrix steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i][i] += 1;
    // 36 squarings make 2^36 steps, about 69 billion.
    for (int doubling = 0; doubling < 36; ++doubling) {
        matrix squared;
        for (const row& one : steps) squared.push_back(times(one, steps));
        steps = squared;
    }
    return times(start, steps);
}

/// Without teleportation a walk can have many steady states, and the start picks one: the rates
/// that the weights give (undirected) or that an even start leads to, split evenly over the
/// modules.
row starting_flows(const toy_network& network, const matrix& weights, double tau,
                   const std::vector<state>& states, const matrix& steps) {
    const auto split_evenly = [&](const row& rates) {
        row flows;
        for (const state s : states) {
            flows.push_back(rates[s.vertex] / network.modules[s.vertex].size());
        }
        return flows;
    };
    const row even = split_evenly(row(weights.size(), 1.0));
    // Below tau 1 teleportation wipes out the start. Without edges the undirected rates would all
    // be 0, and times would divide by their sum.
    if (tau < 1 || network.edges.empty()) return even;

    row rates(weights.size());
    if (network.directed) {
        const row flows = steady_flows(even, steps);
        for (std::size_t i = 0; i < states.size(); ++i) rates[states[i].vertex] += flows[i];
    } else {
        std::transform(weights.begin(), weights.end(), rates.begin(), sum);
    }
    return split_evenly(rates);
}

}  // namespace

dense_solution solve_densely(const toy_network& network, double tau) {
    const matrix weights = link_weights(network);
    std::vector<state> states;
    for (unsigned long v = 0; v < network.modules.size(); ++v) {
        for (const unsigned long module : network.modules[v]) states.push_back({v, module});
    }
    matrix steps;
    for (const state from : states) {
        row& next = steps.emplace_back();
        for (const state to : states) {
            next.push_back(step_probability(network, weights, tau, from, to));
        }
    }

    const row start = starting_flows(network, weights, tau, states, steps);
    dense_solution solution{steady_flows(start, steps), {}, {}};
    std::map<unsigned long, double> inside;
    double all_entries = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        inside[states[i].module] += solution.flows[i];
        solution.value -= plogp(solution.flows[i]);
        for (std::size_t j = 0; j < states.size(); ++j) {
            if (states[i].module == states[j].module) continue;
            const double crossing = solution.flows[i] * steps[i][j];
            solution.exits[states[i].module] += crossing;
            solution.entries[states[j].module] += crossing;
            all_entries += crossing;
        }
    }
    // Example: one edge, its ends in modules 0 and 1, tau 1. Flows, exits and entries are 0.5
    // each, with a plogp of -0.5. The flows add 1, the total of the entries adds plogp(1) = 0, and
    // each module adds 0 + 0.5 + 0.5, so the value is 3.
    solution.value += plogp(all_entries);
    for (const auto& [module, flow] : inside) {
        // The lookup enters a 0 for a module that no flow leaves, as the one in entries does
        // below, so both maps end up with the same modules.
        const double exit = solution.exits[module];
        solution.value += plogp(flow + exit) - plogp(exit) - plogp(solution.entries[module]);
    }
    return solution;
}

}  // namespace plexum::test
