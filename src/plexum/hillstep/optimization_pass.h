#pragma once

#include "plexum/strata/search.h"

namespace plexum::hillstep {

/// Tries once to improve the record's assignment, whose value is `start`, and traces that on
/// standard output. With `curve`, it first writes "curve_data.csv".
///
/// If the search finds nothing, `best` is 1e10 and `result` equals the record's assignment.
void optimization_pass(record_ptr record, bool curve, map_eq_calculator& calculator,
                       const running_parameters& settings, const jump_prober& prober, double start,
                       bool& improved, boost::shared_ptr<vertex_assignments>& result, double& best);

}  // namespace plexum::hillstep
