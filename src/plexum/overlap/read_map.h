#pragma once

#include <iosfwd>

#include "plexum/graph/ids_and_names.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

/// Loads a module file. Module ids follow the order of first appearance. A relation's ordinal is
/// the position of its first line, so a repeated line leaves a gap until the map is renumbered.
void read_map(std::istream& in, const ids_and_names& vertex_names, entity_map& relations,
              ids_and_names& module_names);

}  // namespace plexum
