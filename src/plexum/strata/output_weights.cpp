/*
 * Explicitly instantiates the output weight template for the two graph types whose implicit
 * instantiation the header suppresses.
 */
#include "plexum/strata/output_weights.h"

namespace plexum {

template void calculate_total_output_weight(undirected_graph&);
template void calculate_total_output_weight(bidirectional_graph&);

}  // namespace plexum
