// Every sum runs in a fixed order (relations by vertex and module, links in table order, modules by
// id), so that the results are the same to the last bit from run to run.
#include "plexum/flow/map_value_calculator.h"

#include <set>

#include <boost/make_shared.hpp>
#include <boost/property_tree/ptree.hpp>

#include "plexum/flow/cond_prob_calculator.h"
#include "plexum/flow/link_table.h"
#include "plexum/flow/map_value_thread.h"
#include "plexum/flow/proto_program_factory.h"
#include "plexum/formula/print_module_block.h"
#include "plexum/graph/gda_for_concrete_graph.h"
#include "plexum/overlap/entity_crossops.h"

namespace plexum {
namespace {

template <class G>
boost::shared_ptr<std::set<unsigned long>> find_sinks(const G& graph) {
    auto sinks = boost::make_shared<std::set<unsigned long>>();
    for (unsigned long v = 0; v < boost::num_vertices(graph); ++v) {
        // The vertices come in ascending order, so end() is the right hint and each insertion
        // takes constant time.
        if (boost::out_degree(v, graph) == 0) sinks->insert(sinks->end(), v);
    }
    return sinks;
}

/// An activation and what follows from it.
struct activated_flows {
    // Borrowed from the caller, and must stay valid as long as this object is used.
    fpi__bitarray_tag* activation;
    std::vector<double> probabilities;    ///< by ordinal
    std::vector<double> relation_counts;  ///< per vertex, its active relations

    bool is_active(unsigned long ordinal) const {
        return fpi__bitarray_test_bit(activation, ordinal) != 0;
    }
};

// Expects the flows of the activation to be final. Both ends of an entry must be active, which
// also means that the target vertex has at least one relation and the division below is by 1 or
// more.
void add_link_flows(const std::vector<eta>& etas, const activated_flows& flows, double tau,
                    std::vector<module_numbers>& numbers) {
    for (const eta& link : etas) {
        if (!flows.is_active(link.from_ordinal) || !flows.is_active(link.to_ordinal)) continue;
        // Flow stays in its module where the target is active in it; otherwise it is split evenly
        // over the target's modules, and each share crosses a border.
        if (link.to_in_from_module_ordinal && flows.is_active(*link.to_in_from_module_ordinal)) {
            continue;
        }
        // With weight 0.5, source flow 0.2, tau 0.85 and two active relations at the target, the
        // flow is 0.5 * 0.2 * 0.85 / 2 = 0.0425. The table has an entry for each target module, so
        // the other half is added by another entry.
        const double flow = ((link.weight * flows.probabilities[link.from_ordinal]) * tau) /
                            flows.relation_counts[link.to_vertex];
        // The same amount enters one module and leaves another. The separate link sums are the
        // ones that map_value_thread adjusts later, when it changes single links.
        numbers[link.to_module].input_flow += flow;
        numbers[link.to_module].input_links += flow;
        numbers[link.from_module].output_flow += flow;
        numbers[link.from_module].output_links += flow;
    }
}

}  // namespace

// The entity map and both name tables are plain pointers to the caller's objects, which must
// outlive this one. The graph, the sinks and the calculator are held by shared pointers, because
// threads made by create_thread keep using them.
struct map_value_calculator::impl {
    std::vector<eta> etas;
    const plexum::entity_map* entity_map;
    boost::shared_ptr<std::set<unsigned long>> sinks;
    unsigned long vertex_count;
    unsigned long module_count;
    boost::optional<unsigned long> single_node_shortcut;
    boost::shared_ptr<graph_dynamic_abstraction> graph;
    const ids_and_names* vertex_names;
    const ids_and_names* module_names;
    double total_sinks_weight;  ///< as of the latest calc_module_numbers
    boost::shared_ptr<cond_prob_calculator> calculator;

    // With the shortcut set, the counts are taken from its promise and the activation is not read:
    // 2 for that vertex and 1 for the others. A vertex number out of range makes at() throw.
    std::vector<double> count_relations(fpi__bitarray_tag* activation) const {
        std::vector<double> counts(vertex_count, single_node_shortcut ? 1.0 : 0.0);
        if (single_node_shortcut) {
            counts.at(*single_node_shortcut) = 2.0;
        } else {
            for (const relation_tuple& relation : *entity_map) {
                if (is_active(relation, activation)) ++counts[relation.vertex];
            }
        }
        return counts;
    }

    /// Adds up the modules' weights and attractions, and returns the relation term.
    double add_relation_flows(const activated_flows& flows, std::vector<module_numbers>& numbers) {
        double relation_term = 0.0;
        // Reset here because the member is kept between evaluations. Even the const methods of the
        // calculator write it through impl_, so it belongs to whichever evaluation ran last.
        total_sinks_weight = 0.0;
        for (const relation_tuple& relation : entity_map->get<vertex_module_index>()) {
            if (!flows.is_active(relation.get_ordinal())) continue;
            const double flow = flows.probabilities[relation.get_ordinal()];
            const bool sink = sinks->count(relation.vertex) != 0;
            module_numbers& module = numbers[relation.module];
            module.weight(sink) += flow;
            // Each vertex has 1 / vertex_count to give, split evenly over its active relations:
            // with 4 vertices, a vertex in two modules adds 0.125 to each of them.
            module.attraction += (1.0 / flows.relation_counts[relation.vertex]) / vertex_count;
            if (sink) total_sinks_weight += flow;
            relation_term += xlog2x(flow);
        }
        return relation_term;
    }
};

template <class G>
map_value_calculator::map_value_calculator(const G& graph, const entity_map& relations,
                                           const ids_and_names& vertex_names,
                                           const ids_and_names& module_names,
                                           const boost::property_tree::ptree& params) {
    // The calculator comes first, so that its scratch memory is gone before the table is built.
    auto calculator = boost::make_shared<cond_prob_calculator>(
        graph, relations, params.get("start_from_degrees", false), params.get("tau", default_tau));
    // The values are matched to the fields of impl by position, so a new or moved field needs the
    // same change here. The shortcut starts empty, so evaluations run the full iteration until one
    // is set.
    impl_.reset(new impl{generate_eta_vector(graph, relations), &relations, find_sinks(graph),
                         boost::num_vertices(graph), count_modules(relations), boost::none,
                         boost::make_shared<detail::gda_for_concrete_graph<G>>(graph),
                         &vertex_names, &module_names, 0.0, std::move(calculator)});
}

// The constructor's body is visible in this source file alone, so another graph type needs its own
// instantiation here.
template map_value_calculator::map_value_calculator(const undirected_graph&, const entity_map&,
                                                    const ids_and_names&, const ids_and_names&,
                                                    const boost::property_tree::ptree&);

// Defaulted here and not in the header, because the unique pointer can delete impl just where that
// type is complete.
map_value_calculator::~map_value_calculator() = default;

double map_value_calculator::operator()(fpi__bitarray_tag* activation) const {
    std::vector<module_numbers> numbers;
    formula_elements elements;
    calc_module_numbers(activation, numbers, elements);
    return map_value(elements);
}

void map_value_calculator::compute_cond_probabilities(fpi__bitarray_tag* activation,
                                                      double* probabilities) const {
    // The two branches treat inactive relations differently: full_compute writes 0 for them, while
    // the closed form leaves whatever the caller had in those entries.
    if (const auto vertex = impl_->single_node_shortcut) {
        impl_->calculator->update_by_single_overlap(activation, *vertex, probabilities);
    } else {
        impl_->calculator->full_compute(activation, probabilities);
    }
}

void map_value_calculator::calc_module_numbers(fpi__bitarray_tag* activation,
                                               std::vector<module_numbers>& numbers,
                                               formula_elements& elements) const {
    // The flows start at 0, so entries that the closed form skips hold 0 and not leftovers.
    activated_flows flows{activation, std::vector<double>(impl_->entity_map->size()),
                          impl_->count_relations(activation)};
    compute_cond_probabilities(activation, flows.probabilities.data());
    const double tau = impl_->calculator->get_tau();

    // Entries already in the vector keep their values and are added to, so a caller that reuses a
    // vector must clear it first to get the numbers of one activation alone.
    numbers.resize(impl_->module_count);
    elements = {};
    // This has to run before the flows are derived, since it also sets total_sinks_weight, which
    // derive_flows is given below.
    elements.relation_term = impl_->add_relation_flows(flows, numbers);
    add_link_flows(impl_->etas, flows, tau, numbers);
    // A separate loop after all the links, because a link adds to two modules and a module's sums
    // are complete only when the whole table has been read.
    for (module_numbers& module : numbers) {
        derive_flows(module, {tau, impl_->total_sinks_weight}, module.input_flow,
                     module.output_flow);
        add_terms(elements, terms_of(module));
    }
}

// Unpacks the sums of the other overload into single variables; `numbers` is handled in the same
// way.
void map_value_calculator::calc_module_numbers(fpi__bitarray_tag* activation,
                                               std::vector<module_numbers>& numbers,
                                               double& total_entry_prob, double& sum_input,
                                               double& sum_output, double& relation_term,
                                               double& sum_s) const {
    formula_elements elements;
    calc_module_numbers(activation, numbers, elements);
    total_entry_prob = elements.total_entry_prob;
    sum_input = elements.sum_input;
    sum_output = elements.sum_output;
    relation_term = elements.relation_term;
    sum_s = elements.sum_s;
}

void map_value_calculator::set_single_node_shortcut(boost::optional<unsigned long> vertex) {
    // Merely stored: both the relation counts and the choice of method read it at the next
    // evaluation. It must therefore be set before an activation with the double vertex is
    // evaluated, and taken back before one of another shape.
    impl_->single_node_shortcut = vertex;
}

boost::optional<unsigned long> map_value_calculator::get_single_node_shortcut() const {
    return impl_->single_node_shortcut;
}

std::unique_ptr<map_value_thread> map_value_calculator::create_thread(
    fpi__bitarray_tag* activation) const {
    std::vector<module_numbers> numbers;
    formula_elements elements;
    calc_module_numbers(activation, numbers, elements);
    // total_sinks_weight is the value that the call above has just written. The thread gets the
    // relations by reference, so these must outlive it even when the calculator need not.
    return std::make_unique<map_value_thread>(impl_->graph, impl_->sinks, *impl_->entity_map,
                                              activation, std::move(numbers), elements,
                                              impl_->total_sinks_weight, impl_->calculator);
}

void print_module_numbers(const std::vector<module_numbers>& numbers, const ids_and_names& modules,
                          std::ostream& out) {
    // The position in `numbers` is the module id, which also looks up the name.
    for (unsigned long id = 0; id < numbers.size(); ++id) {
        detail::print_module_block(modules.id2name(id), numbers[id], out);
    }
}

}  // namespace plexum
