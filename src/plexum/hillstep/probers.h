// The three ways to score a jump. Each refers to objects of the run, which must outlive it.
#pragma once

#include <iosfwd>

#include "plexum/strata/jumps.h"
#include "plexum/strata/map_eq_calculator.h"

namespace plexum::hillstep {

/// How the jump changes the value of the calculator's current assignment.
struct fast_prober {
    const map_eq_calculator& calculator;

    double operator()(const jump& candidate) const;
};

/// The same, and writes the two labels and the change as one line of `log`.
struct jump_logging_prober {
    const map_eq_calculator& calculator;
    std::ostream& log;
    const record_ptr& record;

    double operator()(const jump& candidate) const;
};

/// The whole value of `base` with the jump, which becomes the calculator's current assignment.
struct slow_prober {
    map_eq_calculator* calculator;
    boost::shared_ptr<vertex_assignments> base;

    double operator()(const jump& candidate) const;
};

}  // namespace plexum::hillstep
