#pragma once

#include <iosfwd>

#include "plexum/iteration/fast_power_iteration.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

/// Lists a program: its sizes, a legend, and one line per instruction word.
void fast_power_iteration_pretty_print(fpi__program_tag* program, const entity_map& relations,
                                       std::ostream& stream);

}  // namespace plexum
