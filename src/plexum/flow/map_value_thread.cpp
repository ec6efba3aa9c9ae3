/*
 * Keeps the module numbers and formula sums of one activation up to date while relations are
 * switched on, without a full evaluation for each step. The states form a stack: push copies the
 * top and pop drops it, so a trial can be undone. To add a relation, the island of overlapping
 * vertices is found, detect_changes records the flows there and next to it before and after, and
 * commit_change swaps the old contributions for the new. Detection already alters the activation
 * and the flows, so its lists must be committed to the same state before the next change.
 */
#include "plexum/flow/map_value_thread.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include <boost/make_shared.hpp>

#include "plexum/overlap/connected_islands_of_overlaps.h"
#include "plexum/overlap/entity_crossops.h"

namespace plexum {
namespace {

using flow_list = vertex_probs_change::flow_list;
using vertex_set = std::set<unsigned long>;
using record_map = std::map<unsigned long, boost::shared_ptr<vertex_probs_change>>;

// The neighbours are needed because a link from the island to an outside vertex carries a
// different flow once the island's end changes. The result includes the island itself.
vertex_set with_neighbours(const graph_dynamic_abstraction& graph, const vertex_set& island) {
    vertex_set neighbourhood = island;
    std::vector<unsigned long> neighbours;
    for (const unsigned long vertex : island) {
        neighbours.clear();
        graph.adj_vertices(vertex, neighbours);
        neighbourhood.insert(neighbours.begin(), neighbours.end());
    }
    return neighbourhood;
}

/// Appends one record for each ordered pair that is linked and has an end in the island.
void record_edges(const graph_dynamic_abstraction& graph, const vertex_set& island,
                  const record_map& records, map_value_thread::edge_change_list& edge_changes) {
    std::map<std::pair<unsigned long, unsigned long>, edge_change*> recorded;
    const auto add = [&](unsigned long from, unsigned long to, double weight) {
        // A null pointer means that the pair is new, since operator[] creates the entry empty.
        // Parallel links then add their weights to one record. The raw pointer stays valid while
        // the list grows, because the records live on the heap.
        edge_change*& change = recorded[{from, to}];
        if (change == nullptr) {
            edge_changes.push_back(
                boost::make_shared<edge_change>(edge_change{records.at(from), records.at(to), 0}));
            change = edge_changes.back().get();
        }
        change->weight += weight;
    };

    // A link within the island is met from both ends. It counts at the lower one, and a self-loop
    // counts as an in-link.
    std::vector<unsigned long> others;
    std::vector<double> weights;
    for (const unsigned long vertex : island) {
        others.clear();
        weights.clear();
        graph.in_vertices(vertex, others, weights);
        // The out-links are appended to the same lists, so this size marks where the in-links end.
        const std::size_t in_links = others.size();
        graph.out_vertices(vertex, others, weights);

        for (std::size_t i = 0; i < others.size(); ++i) {
            // In an island of 3 and 5, their link is taken at 3 and skipped at 5. A neighbour
            // outside the island is visited from one side only, so it is kept whatever its number.
            if (others[i] < vertex && island.count(others[i]) != 0) continue;
            if (i < in_links) {
                add(others[i], vertex, weights[i]);
            } else if (others[i] != vertex) {
                add(vertex, others[i], weights[i]);
            }
        }
    }
}

constexpr double take_out = -1.0;
constexpr double put_in = 1.0;

}  // namespace

// One level of the stack, owning the level below through `next`. The graph, the sinks and the
// calculator are shared by the levels; the activation, numbers, sums and flows are separate for
// each.
struct map_value_thread::thread_state {
    boost::shared_ptr<graph_dynamic_abstraction> graph;
    boost::shared_ptr<std::set<unsigned long>> sinks;
    const plexum::entity_map* entity_map;
    boost::shared_ptr<fpi__bitarray_tag> activation;
    std::vector<module_numbers> numbers;
    formula_elements elements;
    std::uint64_t vertex_count;
    std::uint64_t module_count;
    double total_sinks_weight;
    boost::shared_ptr<cond_prob_calculator> calculator;
    std::vector<double> probabilities;  ///< by ordinal; meaningful for active relations only
    std::unique_ptr<thread_state> next;

    // Throws for a pair that the entity map does not hold: a relation must exist there before it
    // can be activated.
    unsigned long ordinal_of(unsigned long vertex, unsigned long module) const {
        if (const auto* found = find_relation(*entity_map, vertex, module)) {
            return found->get_ordinal();
        }
        throw std::invalid_argument("Vertex " + std::to_string(vertex) +
                                    " has no relation with module " + std::to_string(module));
    }

    flow_list active_flows(unsigned long vertex) const {
        flow_list flows;
        for (const relation_tuple& relation : relations_of(*entity_map, vertex)) {
            if (!is_active(relation, activation.get())) continue;
            flows.emplace_back(relation.module, probabilities[relation.get_ordinal()]);
        }
        return flows;
    }

    // Adds or removes what one vertex contributes, by `sign`. With 10 vertices, going from one
    // relation to two takes 1/10 of attraction out of the old module and puts 1/20 into each of
    // the two. An empty list changes nothing.
    void book_vertex(unsigned long vertex, const flow_list& flows, double sign,
                     std::set<unsigned long>& touched_modules) {
        const bool sink = sinks->count(vertex) != 0;
        for (const auto& [module, flow] : flows) {
            numbers[module].attraction += sign / static_cast<double>(flows.size() * vertex_count);
            numbers[module].weight(sink) += sign * flow;
            elements.relation_term += sign * xlog2x(flow);
            touched_modules.insert(module);
        }
    }

    // Follows the rule of the link table: a source flow crosses no border if the target vertex is
    // active in the same module.
    void book_link(const flow_list& from, const flow_list& to, double weight, double sign,
                   std::set<unsigned long>& touched_modules) {
        for (const auto& source : from) {
            const auto in_same_module = [&](const auto& own) { return own.first == source.first; };
            if (std::any_of(to.begin(), to.end(), in_same_module)) continue;

            // With tau 0.85, weight 0.4 and source flow 0.5, 0.17 leaves the source module once,
            // and each of two target modules receives 0.085.
            const double crossing = sign * ((calculator->get_tau() * weight) * source.second);
            for (const auto& target : to) {
                numbers[target.first].input_links += crossing / static_cast<double>(to.size());
                touched_modules.insert(target.first);
            }
            numbers[source.first].output_links += crossing;
            touched_modules.insert(source.first);
        }
    }
};

map_value_thread::map_value_thread(const boost::shared_ptr<graph_dynamic_abstraction>& graph,
                                   boost::shared_ptr<std::set<unsigned long>> sinks,
                                   const entity_map& relations, fpi__bitarray_tag* activation,
                                   std::vector<module_numbers>&& numbers,
                                   const formula_elements& elements, double total_sinks_weight,
                                   const boost::shared_ptr<cond_prob_calculator>& calculator)
    : top(new thread_state{graph, std::move(sinks), &relations, bitarray_clone(activation),
                           std::move(numbers), elements, count_vertices(relations),
                           count_modules(relations), total_sinks_weight, calculator,
                           std::vector<double>(relations.size()), nullptr}) {
    // The numbers and sums arrive ready and must belong to this same activation and these
    // relations. The flows by ordinal are not passed in, so they are computed here once in full;
    // later changes update them in place.
    calculator->full_compute(activation, top->probabilities.data());
}

map_value_thread::~map_value_thread() {
    // One by one: left to the pointers, a deep stack would be released by recursion.
    while (top) top = std::move(top->next);
}

map_value_thread::thread_state& map_value_thread::state() const {
    if (!top) throw std::logic_error("The stack of evaluation states is empty");
    return *top;
}

void map_value_thread::push() {
    const thread_state& below = state();
    // The activation is cloned because it sits behind a shared pointer: copying the pointer would
    // let a bit set in the new top show in the state below. The old top is moved only after the
    // copy is complete, so a failed allocation leaves the stack as it was.
    std::unique_ptr<thread_state> copy(new thread_state{
        below.graph, below.sinks, below.entity_map, bitarray_clone(below.activation.get()),
        below.numbers, below.elements, below.vertex_count, below.module_count,
        below.total_sinks_weight, below.calculator, below.probabilities, nullptr});
    copy->next = std::move(top);
    top = std::move(copy);
}

void map_value_thread::pop() {
    // Popping the last state is allowed and leaves the stack empty; after that, each call that
    // needs a state throws std::logic_error.
    top = std::move(state().next);
}

double map_value_thread::get_current_map_value() const {
    return map_value(state().elements);
}

boost::shared_ptr<fpi__bitarray_tag> map_value_thread::get_current_activation() const {
    // A copy, so that the caller can't alter the bits behind the numbers and flows that go with
    // them.
    return bitarray_clone(state().activation.get());
}

void map_value_thread::get_module_numbers(std::vector<module_numbers>& numbers,
                                          formula_elements& elements) const {
    numbers = state().numbers;
    elements = state().elements;
}

double map_value_thread::add_vertex_module_relation(unsigned long vertex, unsigned long module) {
    const thread_state& now = state();
    // An active relation changes nothing, so the value stands. An unknown pair throws in
    // ordinal_of, before the state is touched.
    if (fpi__bitarray_test_bit(now.activation.get(), now.ordinal_of(vertex, module))) {
        return get_current_map_value();
    }

    // The seed belongs to its island in any case, so the new relation need not be active yet.
    const island_array found =
        connected_islands_of_overlaps_gda(now.graph, *now.entity_map, now.activation.get(), vertex);
    // Takes ownership of the array, which is then freed even if a later step throws.
    const std::unique_ptr<unsigned long[]> island(found.get<0>());

    vertex_change_list vertex_changes;
    edge_change_list edge_changes;
    detect_changes(vertex, module, boost::make_iterator_range_n(island.get(), found.get<1>()),
                   vertex_changes, edge_changes);
    commit_change(vertex_changes, edge_changes);
    return get_current_map_value();
}

// `island` must contain `vertex`, and the relation should still be inactive. Afterwards the
// activation and flows are new, but the module numbers and sums are still the old ones until
// commit_change runs.
template <class Island>
void map_value_thread::detect_changes(unsigned long vertex, unsigned long module,
                                      const Island& island, vertex_change_list& vertex_changes,
                                      edge_change_list& edge_changes) {
    thread_state& now = state();
    const unsigned long ordinal = now.ordinal_of(vertex, module);
    const vertex_set members(island.begin(), island.end());

    record_map records;
    // The old flows must be read before the bit is set, since update_by_stab overwrites the
    // probabilities in place and active_flows lists active relations only.
    for (const unsigned long near : with_neighbours(*now.graph, members)) {
        records[near] = boost::make_shared<vertex_probs_change>(
            vertex_probs_change{near, now.active_flows(near), {}});
    }

    fpi__bitarray_set_bit(now.activation.get(), ordinal, 1);
    std::vector<unsigned long> sorted(members.begin(), members.end());
    now.calculator->update_by_stab(now.activation.get(), sorted.data(), sorted.size(),
                                   now.probabilities.data());

    // Only the island's flows were recomputed, so an outside neighbour has the same list before
    // and after. It still needs both, because book_link reads the two ends of a link.
    for (const auto& [near, record] : records) record->after = now.active_flows(near);
    record_edges(*now.graph, members, records, edge_changes);
    // Outside neighbours are left out here: their own contributions do not change, only those of
    // their links.
    for (const unsigned long member : members) vertex_changes.push_back(records.at(member));
}

template void map_value_thread::detect_changes(unsigned long, unsigned long,
                                               const boost::iterator_range<unsigned long*>&,
                                               vertex_change_list&, edge_change_list&);
template void map_value_thread::detect_changes(unsigned long, unsigned long,
                                               const std::vector<unsigned long>&,
                                               vertex_change_list&, edge_change_list&);

// Works by differences, so its cost depends on the changes and not on the size of the graph.
// Rounding may leave the sums slightly off those of a fresh evaluation.
void map_value_thread::commit_change(const vertex_change_list& vertex_changes,
                                     const edge_change_list& edge_changes) {
    thread_state& now = state();
    std::set<unsigned long> touched_modules;

    for (const auto& change : vertex_changes) {
        now.book_vertex(change->vertex, change->before, take_out, touched_modules);
        now.book_vertex(change->vertex, change->after, put_in, touched_modules);
    }
    for (const auto& edge : edge_changes) {
        now.book_link(edge->from->before, edge->to->before, edge->weight, take_out,
                      touched_modules);
        now.book_link(edge->from->after, edge->to->after, edge->weight, put_in, touched_modules);
    }
    // Runs after all the bookings, when the link sums and weights of the touched modules are
    // final.
    for (const unsigned long id : touched_modules) {
        module_numbers& module = now.numbers[id];
        // The old terms have to leave the sums before derive_flows overwrites the module's flows;
        // afterwards they could no longer be computed.
        subtract_terms(now.elements, terms_of(module));
        // The sink weight from the start still serves, because a vertex's total flow does not
        // depend on how it is split over its relations.
        derive_flows(module, {now.calculator->get_tau(), now.total_sinks_weight});
        add_terms(now.elements, terms_of(module));
    }
}

}  // namespace plexum
