// The flow of every relation under an activation. A vertex's total flow, its rate, does not depend
// on the activation: it is computed once, and only overlapping vertices are iterated after that.
#pragma once

#include <memory>

#include <boost/shared_ptr.hpp>

#include "plexum/iteration/fast_power_iteration.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

/// Every `result` has one entry per relation, by ordinal.
class cond_prob_calculator {
public:
    /// The graph needs its total output weights; the relations must be renumbered and cover every
    /// vertex. Both must outlive the calculator. With `start_from_degrees` the walk never
    /// teleports, whatever `tau` is. Then, as at tau 1, the rates follow from the output weights.
    ///
    /// Instantiated for undirected_graph.
    template <class G>
    cond_prob_calculator(const G& graph, const entity_map& relations, bool start_from_degrees,
                         double tau);
    ~cond_prob_calculator();

    /// Writes every entry, 0 for an inactive relation, and returns the program that it ran.
    boost::shared_ptr<fpi__program_tag> full_compute(fpi__bitarray_tag* activation,
                                                     double* result) const;

    /// Recomputes the relations of the listed vertices from the other values in `result`.
    void update_by_stab(fpi__bitarray_tag* activation, unsigned long* vertices, unsigned long count,
                        double* result) const;

    /// The closed form for when `vertex` has two active relations and every other vertex has one.
    /// Leaves the entries of inactive relations alone. Throws std::invalid_argument if `vertex`
    /// has another number of them.
    void update_by_single_overlap(fpi__bitarray_tag* activation, unsigned long vertex,
                                  double* result);

    double get_tau() const;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

/// Walks the relations in (vertex, module) order, telling each vertex's first from the rest.
template <class F1, class F2>
void with_first_vertex_tuple(const entity_map& relations, const F1& on_first, const F2& on_rest) {
    const relation_tuple* previous = nullptr;
    for (const relation_tuple& relation : relations.get<vertex_module_index>()) {
        if (previous == nullptr || previous->vertex != relation.vertex) {
            on_first(relation);
        } else {
            on_rest(relation);
        }
        previous = &relation;
    }
}

}  // namespace plexum
