#pragma once

#include <boost/shared_ptr.hpp>

#include "plexum/graph/graph_dynamic_abstraction.h"
#include "plexum/graph/ids_and_names.h"
#include "plexum/strata/vertex_assignments.h"

namespace plexum {

/// What libstrata works on. A copy shares the four objects.
struct graph_and_memberships {
    boost::shared_ptr<graph_dynamic_abstraction> graph;
    boost::shared_ptr<vertex_assignments> assignments;
    boost::shared_ptr<ids_and_names> vertex_names;
    boost::shared_ptr<ids_and_names> module_names;
};

using record_ptr = boost::shared_ptr<graph_and_memberships>;

}  // namespace plexum
