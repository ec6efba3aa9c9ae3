// How each vertex's rate divides among its modules under one assignment, and the module numbers
// that follow. A vertex in one module has its rate as its flow; only the others are unknowns.
//
// Flow that arrives in one of the vertex's own modules stays in it. All the rest, from other
// modules or by teleportation, is split evenly.
#pragma once

#include <algorithm>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "plexum/strata/random_walk.h"
#include "plexum/strata/vertex_assignments.h"

namespace plexum::detail {

using module_id = std::uint32_t;

struct membership {
    module_id module;
    double flow = 0.0;
    double exit_share = 0.0;  ///< of the flow, what follows a link out of the module in one step
};

/// In the order of the modules.
using membership_list = boost::container::small_vector<membership, 1>;

class membership_flows {
public:
    /// Solves the assignment. The walk must outlive this object.
    membership_flows(const random_walk& walk, std::size_t module_count,
                     const vertex_assignments& assignments);

    /// Solves afresh, to full precision: the result depends on nothing but the memberships.
    void solve();
    /// Brings flows that rough trials have left inexact much closer, at a fraction of the cost.
    void settle();

    /// The vertex must lack the module. The numbers mean nothing until the next solve.
    membership& add(vertex_id vertex, module_id module);

    const random_walk& walk() const { return *walk_; }
    const membership_list& of(vertex_id vertex) const { return memberships_[vertex]; }
    bool has(vertex_id vertex, module_id module) const { return find(vertex, module) != nullptr; }
    const membership* find(vertex_id vertex, module_id module) const {
        const auto found = position_in(memberships_[vertex], module);
        return found != memberships_[vertex].end() && found->module == module ? &*found : nullptr;
    }
    bool overlaps(vertex_id vertex) const { return overlaps_[vertex] != 0; }
    std::size_t membership_count() const { return membership_count_; }
    bool covers_every_vertex() const { return unassigned_count_ == 0; }

    const std::vector<module_numbers>& numbers() const { return numbers_; }
    const formula_elements& sums() const { return sums_; }
    double value() const { return map_value(sums_); }

    /// Throws std::out_of_range unless the network has this vertex and this module.
    void require_known(unsigned long vertex, unsigned long module) const {
        if (vertex >= overlaps_.size() || module >= numbers_.size()) refuse(vertex, module);
    }

private:
    friend class jump_trial;  // commits a jump by correcting flows and numbers in place

    [[noreturn]] static void refuse(unsigned long vertex, unsigned long module);
    static membership_list::const_iterator position_in(const membership_list& list,
                                                       module_id module) {
        return std::partition_point(list.begin(), list.end(),
                                    [&](const membership& own) { return own.module < module; });
    }

    membership* find_to_change(vertex_id vertex, module_id module) {
        return const_cast<membership*>(find(vertex, module));
    }

    double gather_arrivals(vertex_id vertex);
    double sweep(const std::vector<vertex_id>& overlapping);
    std::vector<vertex_id> overlapping_vertices() const;
    void tally_links_into(vertex_id vertex, std::vector<vertex_id>& last_member);
    void tally();

    const random_walk* walk_;
    std::vector<membership_list> memberships_;
    std::vector<std::uint8_t> overlaps_;  ///< small enough to stay in the cache
    std::size_t membership_count_ = 0;
    std::size_t unassigned_count_;
    std::vector<module_numbers> numbers_;
    formula_elements sums_;
    std::vector<double> arrivals_;  ///< by module; see gather_arrivals
};

}  // namespace plexum::detail
