/*
 * Calculates the flow of each active relation, that is, of a vertex within a module. The
 * constructor finds the visit rate of each vertex once, from the degrees or by iteration, and
 * stores the rates in a protoprogram. The computing methods then take those rates as fixed and
 * only work out how they divide over the relations that an activation switches on. full_compute
 * and update_by_stab do so by running a transcribed program, while update_by_single_overlap solves
 * the case of one overlapping vertex directly.
 */
#include "plexum/flow/cond_prob_calculator.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include <boost/make_shared.hpp>

#include "plexum/flow/proto_program_factory.h"
#include "plexum/formula/map_equation.h"
#include "plexum/graph/gda_for_concrete_graph.h"
#include "plexum/iteration/malloc_ptr.h"
#include "plexum/overlap/entity_crossops.h"

namespace plexum {
namespace {

void run(fpi__program_t* program, double* result) {
    constexpr double tolerance = 1e-7;
    fpi__c_interpreter(program, tolerance, 0, result);
}

/// Without edges every vertex is a sink, and every step a teleportation.
void set_uniform_rates(fpi__protoprogram_tag& proto) {
    for (size_t v = 0; v < proto.num_nodes; ++v) proto.vertex_rates[v] = 1.0 / proto.num_nodes;
    proto.sink_value = 1.0;
}

template <class G>
void set_rates_from_degrees(const G& graph, fpi__protoprogram_tag& proto) {
    double total = 0.0;
    for (size_t v = 0; v < proto.num_nodes; ++v) total += graph[v].total_output_weight;
    for (size_t v = 0; v < proto.num_nodes; ++v) {
        // On an undirected graph these are the rates of the walk without teleportation: total
        // weights of 3 and 1 give 0.75 and 0.25.
        proto.vertex_rates[v] = graph[v].total_output_weight / total;
    }
    proto.sink_value = 0.0;
}

/// With one active relation per vertex, the walk on relations is the plain walk on vertices.
void set_rates_by_iteration(const entity_map& relations, fpi__protoprogram_tag& proto) {
    const auto firsts = bitarray_alloc(relations.size());
    const auto set_to = [&](int bit) {
        return [&firsts, bit](const relation_tuple& relation) {
            fpi__bitarray_set_bit(firsts.get(), relation.get_ordinal(), bit);
        };
    };
    with_first_vertex_tuple(relations, set_to(1), set_to(0));

    // The rates are not known yet, so this run has to find them and the sinks itself. The
    // constructor turns both switches round afterwards.
    proto.use_fixed = 0;
    proto.compute_sinks = 1;
    const detail::program_ptr program(fpi__transcribe_program(&proto, firsts.get()));
    std::vector<double> flows(relations.size());
    run(program.get(), flows.data());

    // The run leaves the sink value in the program, which goes away at the end of this function,
    // so it is copied for later runs.
    proto.sink_value = program->sink_value;
    // Relies on the relations lying in vertex order, so that `first` is the running sum of the
    // memberships. With 2, 0 and 1 memberships it is 0, 2, 2: the second vertex is skipped and
    // keeps its zero rate, and the third reads flows[2].
    for (size_t v = 0, first = 0; v < proto.num_nodes; first += proto.num_node_memberships[v++]) {
        if (proto.num_node_memberships[v] > 0) proto.vertex_rates[v] = flows[first];
    }
}

std::vector<const relation_tuple*> active_relations(const entity_map& relations,
                                                    fpi__bitarray_tag* activation,
                                                    unsigned long vertex) {
    std::vector<const relation_tuple*> active;
    for (const relation_tuple& relation : relations_of(relations, vertex)) {
        // The pointers lead into `relations`, so they last only as long as its entries do.
        if (is_active(relation, activation)) active.push_back(&relation);
    }
    return active;
}

/// The share of a vertex's flow that its self-loops do not bring back to it in one step.
double share_not_looped(const graph_dynamic_abstraction& graph, unsigned long vertex, double tau) {
    std::vector<unsigned long> targets;
    std::vector<double> probabilities;
    graph.out_vertices(vertex, targets, probabilities);
    if (std::find(targets.begin(), targets.end(), vertex) == targets.end()) return 1.0;

    double leaving = 0.0;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i] != vertex) leaving += probabilities[i];
    }
    // Teleportation counts as not looped. At tau 0.85, a vertex that stays with probability 0.5
    // gives 0.15 + 0.85 * 0.5 = 0.575. Only at tau 1 with nothing but loops is the share zero.
    return (1.0 - tau) + tau * leaving;
}

}  // namespace

struct cond_prob_calculator::impl {
    // Not owned: the relations must outlive the calculator.
    const plexum::entity_map* entity_map;
    boost::shared_ptr<fpi__protoprogram_tag> protoprogram;
    unsigned long vertex_count;
    double tau;
    boost::shared_ptr<graph_dynamic_abstraction> graph;

    /// What reaches each of a vertex's two modules in one step from the other vertices, all of
    /// which are fixed, and by teleportation.
    std::array<double, 2> arrivals(fpi__bitarray_tag* activation, unsigned long vertex,
                                   const std::array<unsigned long, 2>& modules) const {
        std::vector<unsigned long> sources;
        std::vector<double> probabilities;
        graph->in_vertices(vertex, sources, probabilities);

        std::array<double, 2> flows{};
        for (size_t i = 0; i < sources.size(); ++i) {
            const auto active = active_relations(*entity_map, activation, sources[i]);
            // The vertex's own loops are left out because the caller accounts for them by its
            // division.
            if (sources[i] == vertex || active.empty()) continue;
            const double flow = (tau * protoprogram->vertex_rates[sources[i]]) * probabilities[i];
            // Only the first active relation of a source is looked at, so every other vertex is
            // taken to have just one.
            if (active[0]->module == modules[0]) {
                flows[0] += flow;
            } else if (active[0]->module == modules[1]) {
                flows[1] += flow;
            } else {
                // A source in a third module favours neither side: a flow of 0.02 adds 0.01 to
                // each.
                for (double& half : flows) half += flow * 0.5;
            }
        }
        const double teleported = teleported_flow({tau, protoprogram->sink_value});
        // The vertex gets one part in vertex_count of the teleported flow, half for each module: a
        // twentieth each with 10 vertices.
        for (double& flow : flows) flow += teleported / (2 * vertex_count);
        return flows;
    }
};

template <class G>
cond_prob_calculator::cond_prob_calculator(const G& graph, const entity_map& relations,
                                           bool start_from_degrees, double tau)
    : impl_(new impl{&relations, create_protoprogram(graph, relations, nullptr),
                     boost::num_vertices(graph), start_from_degrees ? 1.0 : tau,
                     boost::make_shared<detail::gda_for_concrete_graph<G>>(graph)}) {
    // impl_ holds tau as 1 if the start is from degrees, whatever the caller passed, and get_tau
    // returns that.
    fpi__protoprogram_tag& proto = *impl_->protoprogram;
    proto.tau = impl_->tau;
    // Must start at zero, as the iteration sets no rate for a vertex without memberships.
    proto.vertex_rates = detail::allocate_zeroed<double>(proto.num_nodes);

    // Has to be tested first: without edges the degrees add up to zero and could not be divided
    // by.
    if (boost::num_edges(graph) == 0) {
        set_uniform_rates(proto);
    } else if (proto.tau == 1.0) {
        set_rates_from_degrees(graph, proto);
    } else {
        set_rates_by_iteration(relations, proto);
    }
    // From here on the rates and the sink value are given, and the programs transcribed later do
    // not work them out again.
    proto.use_fixed = 1;
    proto.compute_sinks = 0;
}

// The template is defined in this file, so each graph type that others use needs such a line.
template cond_prob_calculator::cond_prob_calculator(const undirected_graph&, const entity_map&,
                                                    bool, double);

// Stands here because impl has to be complete where it is destroyed.
cond_prob_calculator::~cond_prob_calculator() = default;

boost::shared_ptr<fpi__program_tag> cond_prob_calculator::full_compute(
    fpi__bitarray_tag* activation, double* result) const {
    boost::shared_ptr<fpi__program_tag> program(
        fpi__transcribe_program(impl_->protoprogram.get(), activation), fpi__program_free);
    run(program.get(), result);
    return program;
}

void cond_prob_calculator::update_by_stab(fpi__bitarray_tag* activation, unsigned long* vertices,
                                          unsigned long count, double* result) const {
    // `result` is used twice: the transcription gets it together with the vertices to update, and
    // the run writes to it.
    const detail::program_ptr program(fpi__transcribe_program_for_update(
        impl_->protoprogram.get(), activation, result, vertices, count));
    run(program.get(), result);
}

// Needs no iteration, because every other vertex has a fixed flow. Entries of inactive relations
// are left as they were.
void cond_prob_calculator::update_by_single_overlap(fpi__bitarray_tag* activation,
                                                    unsigned long vertex, double* result) {
    const auto own = active_relations(*impl_->entity_map, activation, vertex);
    if (own.size() != 2) {
        throw std::invalid_argument("The closed form needs a vertex with two active relations");
    }

    const double* rates = impl_->protoprogram->vertex_rates;
    for (const relation_tuple& relation : *impl_->entity_map) {
        if (!is_active(relation, activation)) continue;
        // Gives the two relations of `vertex` its full rate as well, so the loop at the end must
        // come after this one to replace them.
        result[relation.get_ordinal()] = rates[relation.vertex];
    }

    // A self-loop keeps each relation's flow in its module, so flow = arrivals + looped * flow.
    // A walker that can never leave has nothing to tell its two modules apart by.
    const auto arrivals = impl_->arrivals(activation, vertex, {own[0]->module, own[1]->module});
    const double not_looped = share_not_looped(*impl_->graph, vertex, impl_->tau);
    for (const size_t i : {0, 1}) {
        // With arrivals of 0.0115 and a share of 0.575 not looped, the flow is 0.0115 / 0.575 =
        // 0.02.
        result[own[i]->get_ordinal()] =
            not_looped > 0.0 ? arrivals[i] / not_looped : rates[vertex] / 2;
    }
}

double cond_prob_calculator::get_tau() const {
    return impl_->tau;
}

}  // namespace plexum
