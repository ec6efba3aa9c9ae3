/*
 * Performs one round of search: it lists the possible jumps, ranks them by the prober's scores and
 * builds a chain over them. The search then picks a position in that chain, and the assignment at
 * that position becomes the result.
 */
#include "plexum/hillstep/optimization_pass.h"

#include <iostream>
#include <tuple>

namespace plexum::hillstep {

void optimization_pass(record_ptr record, bool curve, map_eq_calculator& calculator,
                       const running_parameters& settings, const jump_prober& prober, double start,
                       bool& improved, boost::shared_ptr<vertex_assignments>& result,
                       double& best) {
    const auto jumps = enumerate_possible_jumps(record);
    jump_scores scores;
    rank_jumps(*jumps, prober, scores);
    overlap_chain chain(record, *jumps);
    if (curve) {
        output_jump_data(record, calculator, chain, settings, *jumps, scores, "curve_data.csv");
    }

    constexpr double nothing_found = 1e10;
    unsigned long position = 0;
    double value = nothing_found;
    try {
        std::tie(position, value) =
            optimize_with_adaptive_shooting(record, calculator, chain, settings, *jumps, scores);
    } catch (const no_convergence&) {
        std::cerr << "INFO: No improvements could be made" << std::endl;
    }
    std::cout << " starting mev: " << start << " best value: " << value << std::endl;

    chain.set_to(position);
    result = chain.get_vertex_va();
    improved = start > value;
    best = value;
    std::cout << "s jumpspossible -> " << jumps->size() << std::endl;
    std::cout << "s optpoint -> " << position << std::endl;
}

}  // namespace plexum::hillstep
