/*
 * Defines the registry and fetches name tables from it; a table must stay alive while its
 * reference is in use.
 */
#include "plexum/overlap/data_directory.h"

#include <boost/ref.hpp>

namespace plexum {

boost::property_tree::basic_ptree<std::string, boost::any> data_directory;

const ids_and_names& dd_ids_and_names_at(const char* path) {
    using reference = boost::reference_wrapper<const ids_and_names>;
    return boost::any_cast<reference>(data_directory.get_child(path).data()).get();
}

}  // namespace plexum
