// The calculator keeps one assignment solved, its base. An assignment that is the base plus one
// membership is priced by a trial and does not replace it.
#include "plexum/strata/map_eq_calculator.h"

#include <optional>

#include <boost/make_shared.hpp>

#include "plexum/strata/jump_trial.h"

namespace plexum {
namespace {

using detail::membership_flows;

// How an assignment differs from the base. last_added means something only when added_count is
// above 0, and is the whole addition when it is 1.
struct difference {
    std::size_t added_count = 0;
    vertex_assignment_tuple last_added{};
    bool any_removed = false;

    bool none() const { return added_count == 0 && !any_removed; }
};

difference compare(const membership_flows& base, const vertex_assignments& assignments) {
    difference found;
    std::size_t shared_count = 0;
    detail::for_each_membership(assignments, [&](const vertex_assignment_tuple& tuple) {
        base.require_known(tuple.vertex, tuple.module);
        if (base.has(tuple.vertex, tuple.module)) {
            ++shared_count;
        } else {
            ++found.added_count;
            found.last_added = tuple;
        }
    });
    // Shared memberships all lie in the base, so having fewer of them than the base holds means
    // that some are gone. For base {A, B, C} and assignment {A, B, D}, shared_count is 2 of 3,
    // added_count is 1 and last_added is D.
    found.any_removed = shared_count < base.membership_count();
    return found;
}

}  // namespace

struct map_eq_calculator::impl {
    impl(const graph_and_memberships& record, double tau)
        : walk(*record.graph, tau),
          module_count(record.module_names->next_id),
          current(record.assignments),
          base(solve(*current)) {}

    membership_flows solve(const vertex_assignments& assignments) const {
        return {walk, module_count, assignments};
    }

    // Makes the base match the current assignment. When the flag is down, a comparison comes first
    // and spares the solve if the memberships are the same after all.
    const membership_flows& current_flows() {
        if (!base_is_current && !compare(base, *current).none()) base = solve(*current);
        base_is_current = true;
        return base;
    }

    double price(unsigned long vertex, unsigned long module) {
        if (!trial) trial.emplace(base);
        return trial->price(vertex, module, detail::precision::exact);
    }

    // Must stay above base, whose initialiser uses walk, module_count and current.
    const detail::random_walk walk;
    const std::size_t module_count;
    boost::shared_ptr<vertex_assignments> current;
    membership_flows base;
    bool base_is_current = true;
    std::optional<detail::jump_trial> trial;  ///< made on first use, as it copies all links
};

map_eq_calculator::map_eq_calculator(record_ptr record, double tau)
    : impl_(std::make_unique<impl>(*record, tau)) {}

map_eq_calculator::~map_eq_calculator() = default;

void map_eq_calculator::set_vertex_assignments(boost::shared_ptr<vertex_assignments> assignments) {
    impl_->current = std::move(assignments);
    impl_->base_is_current = false;
}

double map_eq_calculator::mev_calculate_full() {
    // A sole addition leaves the flag false, so that a later getter solves the current assignment
    // in full instead of reading the base.
    const difference found = compare(impl_->base, *impl_->current);
    impl_->base_is_current = found.none();
    // No difference returns the base's value at once; removals alone, or several additions, solve
    // anew and move the base.
    if (found.added_count != 1) return impl_->current_flows().value();

    const vertex_assignment_tuple added = found.last_added;
    if (found.any_removed) {
        // One membership swapped for another: the next candidates will share the rest too.
        vertex_assignments rest(*impl_->current);
        // Takes out repeats of the membership too, since one left behind would put into the base
        // the very membership that the trial is about to add.
        rest.tuples.remove_if([&](const vertex_assignment_tuple& tuple) {
            return tuple.vertex == added.vertex && tuple.module == added.module;
        });
        // From base {A, B} and current {A, C}, the base becomes {A}. If {A, D} is set next, it
        // only adds D and needs a trial but no solve.
        impl_->base = impl_->solve(rest);
    }
    const double change = impl_->price(added.vertex, added.module);
    return impl_->base.value() + change;
}

double map_eq_calculator::get_mev_delta(unsigned long vertex, unsigned long module) const {
    const membership_flows& flows = impl_->current_flows();
    // Must precede has, which indexes by vertex unchecked and narrows the module to 32 bits.
    flows.require_known(vertex, module);
    return flows.has(vertex, module) ? 0.0 : impl_->price(vertex, module);
}

// The base is brought up to date first, so that find has an entry for each membership visited;
// ordinals that are not visited keep their initial 0.
boost::shared_ptr<probability_vector> map_eq_calculator::get_conditional_probabilities() const {
    const membership_flows& flows = impl_->current_flows();
    auto result = boost::make_shared<probability_vector>(impl_->current->tuples.size(), 0.0);
    detail::for_each_membership(*impl_->current, [&](const vertex_assignment_tuple& tuple) {
        (*result)[tuple.ordinal] = flows.find(tuple.vertex, tuple.module)->flow;
    });
    return result;
}

boost::shared_ptr<probability_vector> map_eq_calculator::get_total_probabilities() const {
    const std::vector<double>& rates = impl_->walk.rates;
    auto result = boost::make_shared<probability_vector>(rates.size());
    std::copy(rates.begin(), rates.end(), result->data().begin());
    return result;
}

boost::shared_ptr<formula_elements> map_eq_calculator::get_formula_elements() const {
    return boost::make_shared<formula_elements>(impl_->current_flows().sums());
}

std::unique_ptr<std::vector<module_numbers>> map_eq_calculator::get_module_numbers_vector() const {
    return std::make_unique<std::vector<module_numbers>>(impl_->current_flows().numbers());
}

// Leaves the calculator's base untouched. The result points to the calculator's walk, so it must
// not be used after the calculator is gone.
membership_flows detail::solve_assignment(const map_eq_calculator& calculator,
                                          const vertex_assignments& assignments) {
    const membership_flows& base = calculator.impl_->base;
    return compare(base, assignments).none() ? base : calculator.impl_->solve(assignments);
}

}  // namespace plexum
