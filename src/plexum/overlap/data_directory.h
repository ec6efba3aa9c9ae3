// The process-wide registry through which the printers reach the name tables of a run.
#pragma once

#include <string>

#include <boost/any.hpp>
#include <boost/property_tree/ptree.hpp>

#include "plexum/graph/ids_and_names.h"

namespace plexum {

/// Holds references only: a table is put as `boost::any(boost::cref(table))`.
extern boost::property_tree::basic_ptree<std::string, boost::any> data_directory;

constexpr const char* vertex_names_key = "vertices_id2n";
constexpr const char* module_names_key = "modules_id2n";

/// Throws ptree_bad_path if nothing is registered there, and bad_any_cast if it is no such table.
const ids_and_names& dd_ids_and_names_at(const char* path);

}  // namespace plexum
