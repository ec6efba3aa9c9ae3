/*
 * Scores one candidate jump per call. The fast probers return a difference and the slow one a
 * whole map value, so their scores can't be mixed in one ranking.
 */
#include "plexum/hillstep/probers.h"

#include <ostream>

#include <boost/make_shared.hpp>

namespace plexum::hillstep {

double fast_prober::operator()(const jump& candidate) const {
    return calculator.get_mev_delta(candidate.first, candidate.second);
}

double jump_logging_prober::operator()(const jump& candidate) const {
    const double change = fast_prober{calculator}(candidate);
    log << record->vertex_names->id2name(candidate.first) << ' '
        << record->module_names->id2name(candidate.second) << ' ' << change << std::endl;
    return change;
}

double slow_prober::operator()(const jump& candidate) const {
    // Letting go of the last candidate first gives its memory, still in the cache, to the next.
    calculator->set_vertex_assignments(base);
    // Works on a copy, so base stays unchanged and each candidate is scored from the same starting
    // point.
    const auto assignments = boost::make_shared<vertex_assignments>(*base);
    add_assignation_and_break_invariants(assignments, candidate.first, candidate.second);
    // Must come before the evaluation, because the call above leaves the assignment's invariants
    // broken.
    adjust_variable_numbers(*assignments);
    calculator->set_vertex_assignments(assignments);
    return calculator->mev_calculate_full();
}

}  // namespace plexum::hillstep
