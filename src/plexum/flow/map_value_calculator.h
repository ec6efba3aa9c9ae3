// The map value of an assignment under any activation. What does not depend on the activation is
// computed once, at construction.
#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include <boost/optional/optional.hpp>
#include <boost/property_tree/ptree_fwd.hpp>

#include "plexum/formula/map_equation.h"
#include "plexum/graph/ids_and_names.h"
#include "plexum/iteration/bitarray.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

class map_value_thread;

class map_value_calculator {
public:
    /// `params` may hold "tau" (0.85) and "start_from_degrees" (false). For those, and for what
    /// the other arguments must satisfy, see cond_prob_calculator.
    ///
    /// Instantiated for undirected_graph.
    template <class G>
    map_value_calculator(const G& graph, const entity_map& relations,
                         const ids_and_names& vertex_names, const ids_and_names& module_names,
                         const boost::property_tree::ptree& params);
    ~map_value_calculator();

    /// The map value, in bits.
    double operator()(fpi__bitarray_tag* activation) const;

    /// The flow of each relation, by ordinal.
    void compute_cond_probabilities(fpi__bitarray_tag* activation, double* probabilities) const;

    /// Resizes `numbers` to one entry per module and adds to the entries; overwrites the sums.
    void calc_module_numbers(fpi__bitarray_tag* activation, std::vector<module_numbers>& numbers,
                             formula_elements& elements) const;
    void calc_module_numbers(fpi__bitarray_tag* activation, std::vector<module_numbers>& numbers,
                             double& total_entry_prob, double& sum_input, double& sum_output,
                             double& relation_term, double& sum_s) const;

    /// Declares that in the activations to come this vertex has two relations and every other has
    /// one, so that a closed form can replace the iteration. An empty optional takes it back.
    void set_single_node_shortcut(boost::optional<unsigned long> vertex);
    boost::optional<unsigned long> get_single_node_shortcut() const;

    /// An incremental evaluation that starts from this activation. It may outlive the calculator.
    std::unique_ptr<map_value_thread> create_thread(fpi__bitarray_tag* activation) const;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

void print_module_numbers(const std::vector<module_numbers>& numbers, const ids_and_names& modules,
                          std::ostream& out);

}  // namespace plexum
