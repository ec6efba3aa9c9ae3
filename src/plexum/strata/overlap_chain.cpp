/*
 * Produces the assignment at a position in a row of jumps by copying the base and replaying the
 * jumps before that position. Setting the position only stores it; each request replays from the
 * start, so its cost grows with the position.
 */
#include "plexum/strata/overlap_chain.h"

#include <stdexcept>

#include <boost/make_shared.hpp>

namespace plexum {

overlap_chain::overlap_chain(record_ptr record, const jump_list& jumps)
    : base_(record->assignments), jumps_(jumps) {}

void overlap_chain::set_to(unsigned long position) {
    // Equality is allowed: three jumps give positions 0 to 3, the last with all of them added.
    if (position > jumps_.size()) throw std::out_of_range("The chain has no such position");
    position_ = position;
}

boost::shared_ptr<vertex_assignments> overlap_chain::get_vertex_va() const {
    auto assignments = boost::make_shared<vertex_assignments>(*base_);
    for (unsigned long i = 0; i < position_; ++i) {
        add_assignation_and_break_invariants(assignments, jumps_[i].first, jumps_[i].second);
    }
    adjust_variable_numbers(*assignments);
    return assignments;
}

void detail::move_to_front(overlap_chain& chain, const jump_list& jumps,
                           const std::vector<bool>& kept) {
    chain.jumps_.clear();
    // Two passes keep the given order within each group: jumps a, b, c with only b kept become b,
    // a, c.
    for (const bool wanted : {true, false}) {
        for (std::size_t i = 0; i < jumps.size(); ++i) {
            if (kept[i] == wanted) chain.jumps_.push_back(jumps[i]);
        }
    }
}

}  // namespace plexum
