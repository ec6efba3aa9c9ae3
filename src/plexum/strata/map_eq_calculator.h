// The map value of assignments on one network, directed or not.
#pragma once

#include <memory>
#include <vector>

#include <boost/numeric/ublas/vector.hpp>

#include "plexum/formula/map_equation.h"
#include "plexum/strata/graph_and_memberships.h"

namespace plexum {

using probability_vector = boost::numeric::ublas::vector<double>;

class map_eq_calculator;

namespace detail {

class membership_flows;

/// The solved flows of any assignment on the calculator's network, for the search to work on.
membership_flows solve_assignment(const map_eq_calculator& calculator,
                                  const vertex_assignments& assignments);

}  // namespace detail

/// Everything it returns is about the current assignment, and exact whatever calls came before.
/// An iteration that does not converge throws std::runtime_error, and an id that is not in the
/// record's tables std::out_of_range. One thread at a time may use it, the const members too.
class map_eq_calculator {
public:
    /// The record's assignment is the first current one. The weights must be valid.
    map_eq_calculator(record_ptr record, double tau);
    ~map_eq_calculator();

    /// The assignment is shared, not copied: after changing it, set it again.
    void set_vertex_assignments(boost::shared_ptr<vertex_assignments> assignments);

    /// The map value in bits. Cheap for a series of assignments that each add one membership to
    /// the same base.
    double mev_calculate_full();

    /// How adding this membership would change the map value; 0 if it is there already.
    double get_mev_delta(unsigned long vertex, unsigned long module) const;

    /// The flows of the memberships by ordinal; a repeated membership holds 0.
    boost::shared_ptr<probability_vector> get_conditional_probabilities() const;
    /// The rates of the vertices.
    boost::shared_ptr<probability_vector> get_total_probabilities() const;
    boost::shared_ptr<formula_elements> get_formula_elements() const;
    /// By module id.
    std::unique_ptr<std::vector<module_numbers>> get_module_numbers_vector() const;

private:
    friend detail::membership_flows detail::solve_assignment(const map_eq_calculator&,
                                                             const vertex_assignments&);
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace plexum
