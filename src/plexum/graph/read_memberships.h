#pragma once

#include <iosfwd>
#include <string>

#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>

#include "plexum/graph/ids_and_names.h"
#include "plexum/reader/netparse.h"

namespace plexum::detail {

/// Calls record(vertex id, module id) for each line of a module file. A module's name is its
/// number in decimal, and is entered in `module_names` when it first appears.
template <class Recorder>
void read_memberships(std::istream& stream, const ids_and_names& vertex_names,
                      ids_and_names& module_names, Recorder&& record) {
    read_modules(stream,
                 boost::bind(&ids_and_names::name2id_const, boost::cref(vertex_names),
                             boost::placeholders::_1),
                 [&](unsigned long module_number, unsigned long vertex) {
                     record(vertex, module_names.name2id(std::to_string(module_number)));
                 });
}

}  // namespace plexum::detail
