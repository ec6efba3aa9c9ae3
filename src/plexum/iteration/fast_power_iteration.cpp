#include "plexum/iteration/fast_power_iteration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

using plexum::detail::decode;
using plexum::detail::opcode;

namespace {

constexpr int step_limit = 1'000'000;
/// The share of the flow that may be out of place in the end, as a multiple of the tolerance.
constexpr double error_per_tolerance = 10.0;

/// A program as plain arrays, read once and then stepped through a hundred times. Following the
/// words themselves would cost a jump in memory for each weight, and a branch that cannot be
/// predicted.
struct decoded_program {
    struct row {
        size_t target;
        size_t end_of_sources;
        double relation_count;
    };

    explicit decoded_program(const fpi__program_t& program);

    double tau;
    std::vector<row> rows;
    // One entry per source word.
    std::vector<uint32_t> variables;
    std::vector<double> weights;
    std::vector<uint8_t> divided;
};

decoded_program::decoded_program(const fpi__program_t& program) : tau(program.tau) {
    variables.reserve(program.num_control_instructions);
    weights.reserve(program.num_control_instructions);
    divided.reserve(program.num_control_instructions);

    double weight = 0.0;
    double relation_count = program.num_nodes > 0 ? program.num_node_memberships[0] : 0;
    for (const fpi__matrix_step_t* word = program.control_instructions;; ++word) {
        const auto step = decode(*word);
        if (step.code == opcode::fetch_weight) {
            weight = program.normalized_weights[step.operand];
        } else if (step.code == opcode::source) {
            variables.push_back(static_cast<uint32_t>(step.operand));
            weights.push_back(weight);
            divided.push_back(step.modified);
        } else {
            if (!rows.empty()) rows.back().end_of_sources = variables.size();
            if (step.code == opcode::end) return;
            if (step.modified) relation_count = static_cast<double>(step.relation_count);
            rows.push_back({step.operand, 0, relation_count});
        }
    }
}

/// Writes the program's targets; the other entries of `new_variables` stay as they are.
void fpi__step(const double* old_variables, double* new_variables, double free_term_numerator,
               const decoded_program& prog) {
    const auto flow = [&](size_t i) { return old_variables[prog.variables[i]] * prog.weights[i]; };
    size_t source = 0;
    for (const auto& [target, end, relation_count] : prog.rows) {
        double accumulator = 0.0;
        if (relation_count == 1.0) {
            for (; source < end; ++source) accumulator += flow(source);
        } else {
            const double divisors[] = {1.0, relation_count};
            for (; source < end; ++source) {
                accumulator += flow(source) / divisors[prog.divided[source]];
            }
        }
        new_variables[target] = free_term_numerator / relation_count + accumulator * prog.tau;
    }
}

// In both norms a NaN never raises the maximum.
double fpi__double_vector_diff_norm(const double* a, const double* b, size_t sz) {
    double norm = 0.0;
    for (size_t i = 0; i < sz; ++i) norm = std::max(norm, std::fabs(a[i] - b[i]));
    return norm;
}

double fpi__double_vector_norm(const double* a, size_t sz) {
    double norm = 0.0;
    for (size_t i = 0; i < sz; ++i) norm = std::max(norm, std::fabs(a[i]));
    return norm;
}

bool has_converged(const std::vector<double>& before, const std::vector<double>& after,
                   double tolerance) {
    const double norm = fpi__double_vector_norm(after.data(), after.size());
    if (std::isinf(norm)) throw std::runtime_error("The power iteration diverges");
    if (norm == 0.0) return true;
    return fpi__double_vector_diff_norm(before.data(), after.data(), after.size()) / norm <
           tolerance;
}

/// Tells how much flow may still be out of place. The largest change does not: it looks small
/// beside a hub, and flow that moves slowly may have far to go.
class error_gauge {
public:
    error_gauge(const decoded_program& prog, const std::vector<double>& start) : prog_(prog) {
        if (prog.tau < 1.0) return;
        start_ = start;
        lingering_ = scratch_ = std::vector<double>(start.size());
        for (const auto& row : prog.rows) lingering_[row.target] = start[row.target];
        for (size_t i = 0; i < prog.weights.size(); ++i) {
            const double flow = start[prog.variables[i]] * prog.weights[i];
            if (flow > 0.0) weakest_link_ = std::min(weakest_link_, flow);
        }
    }

    /// Whether that may be more than `share` of the iterated flow. Must be asked after every step.
    /// `sink_change` is what has reached the sinks but not yet the free term.
    bool may_exceed(double share, const std::vector<double>& before,
                    const std::vector<double>& after, double sink_change, int steps) {
        double change = std::fabs(sink_change);
        double total = 0.0;
        for (const auto& row : prog_.rows) {
            change += std::fabs(after[row.target] - before[row.target]);
            total += after[row.target];
        }
        // Each step passes on at most tau of the change, so those to come are a geometric series.
        if (prog_.tau < 1.0) return change * prog_.tau / (1.0 - prog_.tau) > share * total;

        // Without teleportation, all the change may be a trickle through the weakest link, even
        // one that rounding hides, and through as many links in a row as a walker has strayed.
        change += std::numeric_limits<double>::epsilon() * total;
        const double imbalance = change / weakest_link_ * std::sqrt(steps);
        // But flow that came from a fixed relation is in place. Only that of the start may not be.
        fpi__step(lingering_.data(), scratch_.data(), 0.0, prog_);
        lingering_.swap(scratch_);
        double error = 0.0;
        for (const auto& row : prog_.rows) {
            error += std::min(lingering_[row.target], imbalance * start_[row.target]);
        }
        return error > share * total;
    }

private:
    const decoded_program& prog_;
    // Needed only without teleportation.
    std::vector<double> start_;
    std::vector<double> lingering_;  ///< the start's flow that has met no fixed relation yet
    std::vector<double> scratch_;
    double weakest_link_ = 1.0;  ///< the least flow that a link carries
};

/// What lands on each vertex by teleportation, when the sinks hold `sink_total` of the flow.
double free_term(const fpi__program_t& program, double sink_total) {
    return ((1.0 - program.tau) * (1.0 - sink_total) + sink_total) /
           static_cast<double>(program.num_nodes);
}

}  // namespace

void fpi__program_free(fpi__program_t* prog) {
    std::free(prog->num_node_memberships);
    std::free(prog->control_instructions);
    if (prog->own_start_vector) std::free(prog->start_vector);
    std::free(prog->sink_variables);
    std::free(prog);
}

double fpi__compute_sink_total(double* variable_vector, size_t num_sink_variables,
                               size_t* sink_variables) {
    double total = 0.0;
    for (size_t i = 0; i < num_sink_variables; ++i) total += variable_vector[sink_variables[i]];
    return total;
}

uint64_t fpi__c_interpreter(fpi__program_t* prog, double rel_error_tol, int last_step,
                            double* result_array) {
    decoded_program decoded(*prog);
    std::vector<double> before(prog->start_vector, prog->start_vector + prog->num_variables);
    std::vector<double> after = before;
    double sink_total = prog->compute_sinks ? 0.0 : prog->sink_value;
    error_gauge error(decoded, before);

    for (int steps = 1;; ++steps) {
        fpi__step(before.data(), after.data(), free_term(*prog, sink_total), decoded);
        const double next_sink_total =
            prog->compute_sinks ? fpi__compute_sink_total(before.data(), prog->num_sink_variables,
                                                          prog->sink_variables)
                                : sink_total;
        const bool far = error.may_exceed(error_per_tolerance * rel_error_tol, before, after,
                                          next_sink_total - sink_total, steps);
        if (!far && has_converged(before, after, rel_error_tol)) break;
        if (steps == step_limit) {
            throw std::runtime_error(
                "The power iteration did not converge in a million steps; "
                "try a tau of 0.9999 or less");
        }
        sink_total = next_sink_total;
        before.swap(after);
    }

    if (last_step) {
        decoded.tau = 1.0;
        before.swap(after);
        fpi__step(before.data(), after.data(), 0.0, decoded);
    }
    prog->sink_value = sink_total;
    std::copy(after.begin(), after.end(), result_array);
    return 0;
}
