#pragma once

#include <iosfwd>

#include "plexum/graph/ids_and_names.h"
#include "plexum/strata/vertex_assignments.h"

namespace plexum {

/// Adds the lines of a module file to `assignments`, repeated ones too, and sorts, numbers and
/// indexes them. Module ids follow the order of first appearance.
void read_map(std::istream& stream, const ids_and_names& vertex_names,
              vertex_assignments& assignments, ids_and_names& module_names);

}  // namespace plexum
