#include "plexum/strata/membership_flows.h"

#include <stdexcept>
#include <string>

#include "plexum/strata/convergence.h"

namespace plexum::detail {

membership_flows::membership_flows(const random_walk& walk, std::size_t module_count,
                                   const vertex_assignments& assignments)
    : walk_(&walk),
      memberships_(walk.vertex_count()),
      overlaps_(walk.vertex_count()),
      unassigned_count_(walk.vertex_count()),
      numbers_(module_count),
      arrivals_(module_count) {
    for_each_membership(assignments, [&](const vertex_assignment_tuple& tuple) {
        require_known(tuple.vertex, tuple.module);
        add(tuple.vertex, tuple.module);
    });
    solve();
}

void membership_flows::refuse(unsigned long vertex, unsigned long module) {
    throw std::out_of_range("The network lacks the vertex " + std::to_string(vertex) +
                            " or the module " + std::to_string(module));
}

membership& membership_flows::add(vertex_id vertex, module_id module) {
    membership_list& list = memberships_[vertex];
    ++membership_count_;
    overlaps_[vertex] = !list.empty();
    if (list.empty()) --unassigned_count_;
    return *list.insert(position_in(list, module), {module});
}

void membership_flows::solve() {
    // The even start matters without teleportation: where all vertices of a closed part of the
    // network share several modules, any split between those would be steady.
    for (vertex_id v = 0; v < memberships_.size(); ++v) {
        for (membership& own : memberships_[v]) own.flow = walk_->rates[v] / of(v).size();
    }
    const std::vector<vertex_id> overlapping = overlapping_vertices();
    // Flows cannot be steadier than the rates that they divide.
    sweep_until_converged("flows of the memberships", walk_->contraction(), walk_->sweep_cost(),
                          [&] { return sweep(overlapping) - 2 * walk_->imbalance; });
    tally();
}

void membership_flows::settle() {
    constexpr int sweep_count = 3;
    const std::vector<vertex_id> overlapping = overlapping_vertices();
    for (int i = 0; i < sweep_count; ++i) sweep(overlapping);
    tally();
}

std::vector<vertex_id> membership_flows::overlapping_vertices() const {
    std::vector<vertex_id> overlapping;
    for (vertex_id v = 0; v < memberships_.size(); ++v) {
        if (overlaps(v)) overlapping.push_back(v);
    }
    return overlapping;
}

/// Adds to `arrivals_` what the links bring to the vertex in each module, having cleared the
/// entries of its own modules. Returns the part of its rate that those leave to be split evenly.
double membership_flows::gather_arrivals(vertex_id vertex) {
    for (const membership& own : of(vertex)) arrivals_[own.module] = 0.0;
    for (const link in : walk_->in_links[vertex]) {
        for (const membership& source : of(in.neighbour)) {
            arrivals_[source.module] += in.share * source.flow;
        }
    }
    double staying = 0.0;
    for (const membership& own : of(vertex)) staying += arrivals_[own.module];
    return std::max(walk_->rates[vertex] - walk_->dwell[vertex] * staying, 0.0);
}

/// One step of Gauss-Seidel. Returns how much flow it moved.
double membership_flows::sweep(const std::vector<vertex_id>& overlapping) {
    const double resting = walk_->resting_share();
    double moved = 0.0;
    for (const vertex_id v : overlapping) {
        const double even_part = gather_arrivals(v) / of(v).size();
        for (membership& own : memberships_[v]) {
            const double flow = walk_->dwell[v] * arrivals_[own.module] + even_part;
            moved += std::fabs(flow - own.flow);
            own.flow = resting * own.flow + (1.0 - resting) * flow;
        }
    }
    return moved;
}

/// Books the flow that crosses a border on its way to the vertex. `last_member` is scratch space
/// by module, which answers in one step whether the vertex is a member.
void membership_flows::tally_links_into(vertex_id vertex, std::vector<vertex_id>& last_member) {
    if (of(vertex).empty()) return;
    for (const membership& own : of(vertex)) last_member[own.module] = vertex;

    double crossing = 0.0;
    for (const link in : walk_->in_links[vertex]) {
        for (membership& source : memberships_[in.neighbour]) {
            if (last_member[source.module] == vertex) continue;
            source.exit_share += in.share;
            crossing += in.share * source.flow;
        }
    }
    for (const membership& own : of(vertex)) {
        numbers_[own.module].input_links += crossing / of(vertex).size();
    }
}

/// Computes the exit shares, the module numbers and the sums from the flows.
void membership_flows::tally() {
    const vertex_id vertex_count = memberships_.size();
    numbers_.assign(numbers_.size(), {});
    sums_ = {};
    for (membership_list& list : memberships_) {
        for (membership& own : list) own.exit_share = 0.0;
    }
    std::vector<vertex_id> last_member(numbers_.size(), vertex_count);
    for (vertex_id v = 0; v < vertex_count; ++v) tally_links_into(v, last_member);

    for (vertex_id v = 0; v < vertex_count; ++v) {
        for (const membership& own : of(v)) {
            module_numbers& module = numbers_[own.module];
            module.attraction += (1.0 / of(v).size()) / vertex_count;
            module.weight(walk_->is_sink[v]) += own.flow;
            module.output_links += own.exit_share * own.flow;
            sums_.relation_term += xlog2x(own.flow);
        }
    }
    for (module_numbers& module : numbers_) {
        derive_flows(module, walk_->teleport);
        add_terms(sums_, terms_of(module));
    }
}

}  // namespace plexum::detail
