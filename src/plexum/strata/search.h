// Jumps interfere: one that pays on its own may no longer pay after another. The search therefore
// sifts the ranked jumps, where taking the best prefix of them would keep good and bad alike.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include <boost/exception/exception.hpp>

#include "plexum/strata/map_eq_calculator.h"
#include "plexum/strata/overlap_chain.h"

namespace plexum {

struct running_parameters {
    /// Past the jumps that it must try, a sweep goes on until this many in a row have failed.
    unsigned long flat_bed_scan_size = 3;
    /// The most sweeps that a search makes.
    unsigned long go_count = 3;
    /// A sweep must try this many times as many jumps as lower the value on their own.
    double top_coefficient = 2.0;
    /// The distance between two rows of the curve data.
    unsigned long jump_size = 10;
    /// The tau that the calculator was built with.
    double tau = 0.85;
    /// Print each trial and its value on standard output.
    bool dump_eval_cache = false;
};

/// The search found nothing that lowers the map value.
struct no_convergence : virtual boost::exception, virtual std::exception {
    const char* what() const noexcept override { return "No jump lowers the map value"; }
};

// For both functions, `jumps` and `scores` are as rank_jumps left them, with a prober of either
// kind, and the chain is made of these jumps. A setting that makes no sense is refused with
// std::invalid_argument.

/// Keeps each jump that still lowers the value, and moves those to the front of the chain. Returns
/// their number and the exact value there, which is below that of the record's assignment.
std::pair<unsigned long, double> optimize_with_adaptive_shooting(
    record_ptr record, map_eq_calculator& calculator, overlap_chain& chain,
    const running_parameters& settings, const jump_list& jumps, const jump_scores& scores);

/// Writes, as CSV, how the value runs along the chain. Throws std::runtime_error if it cannot.
void output_jump_data(record_ptr record, map_eq_calculator& calculator, overlap_chain& chain,
                      const running_parameters& settings, const jump_list& jumps,
                      const jump_scores& scores, const std::string& file);

}  // namespace plexum
