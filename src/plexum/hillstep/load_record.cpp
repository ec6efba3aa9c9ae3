/*
 * Builds a record by creating its parts empty and then filling them in a fixed order. The network
 * comes first, because the module file refers to vertices by the names that read_net enters. The
 * weights are summed after that, because require_valid_weights reads the totals.
 */
#include "plexum/hillstep/load_record.h"

#include <boost/make_shared.hpp>

#include "plexum/graph/gda_for_concrete_graph.h"
#include "plexum/graph/read_net.h"
#include "plexum/graph/require_valid_weights.h"
#include "plexum/hillstep/read_map.h"
#include "plexum/strata/output_weights.h"

namespace plexum::hillstep {

template <class G>
record_ptr load_record(std::istream& network, std::istream& modules) {
    const auto graph = boost::make_shared<G>();
    auto record = boost::make_shared<graph_and_memberships>();
    record->graph = boost::make_shared<detail::gda_for_concrete_graph<G>>(*graph);
    // Shares ownership of the graph with the record, so that it lives on when the local pointer
    // goes.
    record->graph->graph_holder = graph;
    record->assignments = boost::make_shared<vertex_assignments>();
    record->vertex_names = boost::make_shared<ids_and_names>();
    record->module_names = boost::make_shared<ids_and_names>();

    read_net(network, *graph, *record->vertex_names);
    read_map(modules, *record->vertex_names, *record->assignments, *record->module_names);
    calculate_total_output_weight(*graph);
    require_valid_weights(*graph);
    return record;
}

template record_ptr load_record<undirected_graph>(std::istream&, std::istream&);
template record_ptr load_record<bidirectional_graph>(std::istream&, std::istream&);

}  // namespace plexum::hillstep
