// One run of hillstep: load, evaluate, then either check the input or improve it.
#pragma once

#include <boost/program_options/variables_map.hpp>

namespace plexum::hillstep {

/// Returns only after optimising; in every other case it ends the process or throws.
/// Instantiated for undirected_graph and bidirectional_graph.
template <class G>
void worker_routine(const boost::program_options::variables_map& options);

}  // namespace plexum::hillstep
