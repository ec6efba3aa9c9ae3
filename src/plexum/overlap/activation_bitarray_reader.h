// An activation file says which relations are in force: a default, then the exceptions.
//
//     default: active
//     "alice" 2             the opposite of the default
//     "bob" 1 inactive
#pragma once

#include <iosfwd>

#include "plexum/graph/ids_and_names.h"
#include "plexum/iteration/bitarray.h"
#include "plexum/overlap/crossings.h"

namespace plexum {

/// The activation over the renumbered `relations`; empty if the stream cannot be read or has no
/// default line.
///
/// Reading stops at text that is no tuple, with a warning on standard error, or at a quoted name
/// that is not closed, with "Error! Expecting " on standard output; the tuples before it count.
/// Throws std::runtime_error "AttempingToRetrieveInexistentObject" for an unknown name, and
/// "UnknownTuple!" for a vertex and a module that are not related.
boost::shared_ptr<fpi__bitarray_tag> active_assignations_from_file(std::istream& in,
                                                                   const entity_map& relations,
                                                                   const ids_and_names& vertices,
                                                                   const ids_and_names& modules);

/// The same, and tells whether reading stopped at a quoted name that is not closed.
boost::shared_ptr<fpi__bitarray_tag> active_assignations_from_file(std::istream& in,
                                                                   const entity_map& relations,
                                                                   const ids_and_names& vertices,
                                                                   const ids_and_names& modules,
                                                                   bool& unclosed_name);

}  // namespace plexum
