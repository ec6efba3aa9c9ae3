#pragma once

#include <vector>

#include "plexum/strata/jumps.h"

namespace plexum {

class overlap_chain;

namespace detail {

/// Lays the chain out anew: the jumps that are marked as `kept`, then the others.
void move_to_front(overlap_chain& chain, const jump_list& jumps, const std::vector<bool>& kept);

}  // namespace detail

/// A row of assignments: position k is the record's with the first k jumps added.
class overlap_chain {
public:
    /// Starts at position 0.
    overlap_chain(record_ptr record, const jump_list& jumps);

    /// Throws std::out_of_range beyond the last jump.
    void set_to(unsigned long position);

    /// A new assignment, which does not depend on the chain.
    boost::shared_ptr<vertex_assignments> get_vertex_va() const;

private:
    friend void detail::move_to_front(overlap_chain&, const jump_list&, const std::vector<bool>&);

    boost::shared_ptr<const vertex_assignments> base_;
    jump_list jumps_;
    unsigned long position_ = 0;
};

}  // namespace plexum
