// Incremental evaluation: activating one more relation changes only the flows of its island, so
// the map value can be corrected instead of recomputed. A stack of states lets a caller try a
// change and take it back. Despite the name, no thread is started.
#pragma once

#include <list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "plexum/flow/cond_prob_calculator.h"
#include "plexum/formula/map_equation.h"
#include "plexum/graph/graph_dynamic_abstraction.h"

namespace plexum {

/// The active relations of a vertex, as (module, flow), before and after a change.
struct vertex_probs_change {
    using flow_list = std::list<std::pair<unsigned long, double>>;

    unsigned long vertex;
    flow_list before;
    flow_list after;
};

/// All edges from one vertex to another, where at least one of the two is in the island.
struct edge_change {
    boost::shared_ptr<vertex_probs_change> from;
    boost::shared_ptr<vertex_probs_change> to;
    double weight;  ///< the sum of their transition probabilities
};

/// Every operation works on the top state, and throws std::logic_error if there is none left.
class map_value_thread {
public:
    using vertex_change_list = std::list<boost::shared_ptr<vertex_probs_change>>;
    using edge_change_list = std::list<boost::shared_ptr<edge_change>>;

    /// See map_value_calculator::create_thread. The numbers, elements and sinks' weight are
    /// trusted to be those of the activation, which is copied.
    map_value_thread(const boost::shared_ptr<graph_dynamic_abstraction>& graph,
                     boost::shared_ptr<std::set<unsigned long>> sinks, const entity_map& relations,
                     fpi__bitarray_tag* activation, std::vector<module_numbers>&& numbers,
                     const formula_elements& elements, double total_sinks_weight,
                     const boost::shared_ptr<cond_prob_calculator>& calculator);
    ~map_value_thread();

    void push();
    void pop();

    double get_current_map_value() const;
    /// An independent copy.
    boost::shared_ptr<fpi__bitarray_tag> get_current_activation() const;
    void get_module_numbers(std::vector<module_numbers>& numbers, formula_elements& elements) const;

    /// Activates the relation, unless it is active, and returns the map value. Throws
    /// std::invalid_argument, before anything changes, if the entity map has no such relation.
    double add_vertex_module_relation(unsigned long vertex, unsigned long module);

    /// The first step of an addition: activates the relation, recomputes the island's flows, and
    /// records what changed. Instantiated for boost::iterator_range<unsigned long*> and
    /// std::vector<unsigned long>.
    template <class Island>
    void detect_changes(unsigned long vertex, unsigned long module, const Island& island,
                        vertex_change_list& vertex_changes, edge_change_list& edge_changes);

    /// The second step: corrects the module numbers and the sums from those records.
    void commit_change(const vertex_change_list& vertex_changes,
                       const edge_change_list& edge_changes);

private:
    struct thread_state;
    thread_state& state() const;

    std::unique_ptr<thread_state> top;
};

}  // namespace plexum
