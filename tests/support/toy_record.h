/*
 * Converts between toy networks and the records that the strata code works on. record_of goes
 * through the text formats and the real loader, and with_modules carries changed assignments back
 * into a toy network for the dense solver.
 */
#pragma once

#include <sstream>

#include "plexum/hillstep/load_record.h"
#include "support/toy_network.h"

namespace plexum::test {

inline record_ptr record_of(const std::string& network, const std::string& modules,
                            bool directed = false) {
    std::istringstream net(network);
    std::istringstream map(modules);
    return directed ? hillstep::load_record<bidirectional_graph>(net, map)
                    : hillstep::load_record<undirected_graph>(net, map);
}

inline record_ptr record_of(const toy_network& network) {
    return record_of(network.network_file(), network.module_file(), network.directed);
}

/// The network with other modules, whose ids must be their numbers.
inline toy_network with_modules(toy_network network, const vertex_assignments& assignments) {
    // Clearing the sets but keeping their number leaves a vertex without tuples in place, with no
    // module. Repeated tuples merge in the set.
    for (auto& own : network.modules) own.clear();
    for (const auto& tuple : assignments.tuples) network.modules[tuple.vertex].insert(tuple.module);
    return network;
}

}  // namespace plexum::test
