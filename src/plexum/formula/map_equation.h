// The map equation for overlapping modules. Everything that computes a map value does it here.
//
// Expressions are bracketed on purpose: another order would change the last bits of the results.
#pragma once

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace plexum {

/// The flows of one module. A sink is a vertex without out-links.
struct module_numbers {
    double attraction = 0.0;       ///< the share of all teleportation that lands here
    double no_sinks_weight = 0.0;  ///< the flow of its relations whose vertex is not a sink
    double sinks_weight = 0.0;     ///< the flow of the others
    double input_flow = 0.0;       ///< entering, by link or teleportation
    double output_flow = 0.0;      ///< leaving, by link or teleportation
    double s = 0.0;                ///< how often its codebook is used: its flow plus its exits
    double input_links = 0.0;      ///< the link part of input_flow
    double output_links = 0.0;     ///< the link part of output_flow

    double& weight(bool of_sinks) { return of_sinks ? sinks_weight : no_sinks_weight; }
};

/// The five sums from which the map value follows.
struct formula_elements {
    double total_entry_prob = 0.0;  ///< of input_flow over the modules
    double sum_input = 0.0;         ///< of xlog2x(input_flow)
    double sum_output = 0.0;        ///< of xlog2x(output_flow)
    double relation_term = 0.0;     ///< of xlog2x(flow) over the relations
    double sum_s = 0.0;             ///< of xlog2x(s)
};

/// The walker follows a link with probability tau; otherwise, and always from a sink, it teleports.
struct teleportation {
    double tau;
    double total_sinks_weight;
};

/// The share of all flow that teleports in one step.
inline double teleported_flow(const teleportation& walk) {
    return (1.0 - walk.tau) * (1.0 - walk.total_sinks_weight) + walk.total_sinks_weight;
}

inline void require_valid_tau(double tau) {
    if (tau >= 0.0 && tau <= 1.0) return;
    std::ostringstream message;
    message.precision(15);
    message << "tau must lie between 0 and 1, but is " << tau;
    throw std::invalid_argument(message.str());
}

inline double xlog2x(double x) {
    constexpr double ln2 = 0.6931471805599453;
    return x > 0.0 ? (std::log(x) * x) / ln2 : 0.0;
}

/// Sets a module's entry flow, exit flow and s from its weights and the given link flows.
inline void derive_flows(module_numbers& module, const teleportation& walk, double links_in,
                         double links_out) {
    const double teleporting = 1.0 - walk.tau;
    const double sinks = walk.total_sinks_weight;
    const double teleported_from_outside =
        (((1.0 - module.no_sinks_weight) - sinks) * teleporting) + (sinks - module.sinks_weight);
    const double teleported_from_inside =
        (teleporting * module.no_sinks_weight) + module.sinks_weight;

    module.input_flow = teleported_from_outside * module.attraction + links_in;
    module.output_flow = (1.0 - module.attraction) * teleported_from_inside + links_out;
    module.s = (module.no_sinks_weight + module.output_flow) + module.sinks_weight;
}

inline void derive_flows(module_numbers& module, const teleportation& walk) {
    derive_flows(module, walk, module.input_links, module.output_links);
}

/// What one module contributes to the sums.
inline formula_elements terms_of(const module_numbers& module) {
    return {module.input_flow, xlog2x(module.input_flow), xlog2x(module.output_flow), 0.0,
            xlog2x(module.s)};
}

inline void add_terms(formula_elements& sums, const formula_elements& terms, double sign = 1.0) {
    sums.total_entry_prob += sign * terms.total_entry_prob;
    sums.sum_input += sign * terms.sum_input;
    sums.sum_output += sign * terms.sum_output;
    sums.relation_term += sign * terms.relation_term;
    sums.sum_s += sign * terms.sum_s;
}

inline void subtract_terms(formula_elements& sums, const formula_elements& terms) {
    add_terms(sums, terms, -1.0);
}

/// The code length per step of the walk, in bits.
inline double map_value(const formula_elements& sums) {
    return xlog2x(sums.total_entry_prob) - sums.sum_input - sums.sum_output - sums.relation_term +
           sums.sum_s;
}

}  // namespace plexum
