// The link table lists every way in which a link could carry flow from one module to another.
// Which of them do depends on the activation, and then takes only bit tests to tell.
#pragma once

#include <vector>

#include <boost/optional/optional.hpp>

#include "plexum/graph/used_graph.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

struct eta {
    unsigned long from_ordinal;
    unsigned long to_ordinal;
    /// The relation of the target vertex in the source's module. While it is active, it gets the
    /// flow and this entry carries none.
    boost::optional<unsigned long> to_in_from_module_ordinal;
    unsigned long from_module;
    unsigned long to_module;  ///< never from_module
    unsigned long to_vertex;
    double weight;  ///< the link's transition probability
};

/// The relations must be renumbered. Entries follow the order of the edges.
std::vector<eta> generate_eta_vector(const undirected_graph& graph, const entity_map& relations);
std::vector<eta> generate_eta_vector(const bidirectional_graph& graph, const entity_map& relations);

}  // namespace plexum
