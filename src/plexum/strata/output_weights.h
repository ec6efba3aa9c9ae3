// libstrata holds the total output weights of both graph kinds for the programs that link it.
#pragma once

#include "plexum/graph/used_graph.h"

namespace plexum {

extern template void calculate_total_output_weight(undirected_graph&);
extern template void calculate_total_output_weight(bidirectional_graph&);

}  // namespace plexum
