#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plexum::detail {

[[noreturn]] inline void give_up_on(const std::string& subject) {
    throw std::runtime_error("The " + subject + " do not converge; try a lower tau");
}

/// Repeats `sweep`, which returns how much flow it moved, until at most 1e-12 of the flow is left
/// to move, or a sweep moves no more than rounding does. `contraction` bounds the share of the
/// error that survives a sweep, and is 1 if no bound is known. `cost` is the work of one sweep.
///
/// Throws std::runtime_error, naming `subject`, if that takes unreasonably long.
template <class Sweep>
void sweep_until_converged(const char* subject, double contraction, std::size_t cost, Sweep sweep) {
    constexpr double accuracy = 1e-12;
    constexpr double rounding = 1e-14;
    const double tolerance = std::max(accuracy * (1.0 - contraction), rounding);
    const std::size_t sweep_limit = std::max<std::size_t>(10'000, 10'000'000'000 / (cost + 10'000));

    // The sums of a huge hub may jitter by more than the tolerance for ever.
    double error_bound = 1.0;
    for (std::size_t count = 0; count < sweep_limit; ++count) {
        const double moved = sweep();
        if (!std::isfinite(moved)) break;
        error_bound *= contraction;
        if (moved <= tolerance || error_bound <= rounding) return;
    }
    give_up_on(subject);
}

}  // namespace plexum::detail
