#pragma once

#include <string>

#include <boost/bimap/bimap.hpp>

namespace plexum {

/// A two-way table: a name has at most one id, and an id at most one name.
struct ids_and_names {
    boost::bimaps::bimap<std::string, unsigned long> pairs;
    unsigned long next_id = 0;  ///< above every id in the table

    /// Throws std::runtime_error "AttempingToRetrieveInexistentObject" if the name is absent.
    unsigned long name2id_const(const std::string& name) const;

    /// The id of the name, which is entered under `next_id` if it is new.
    unsigned long name2id(const std::string& name);

    /// Throws like name2id_const if the id is absent.
    const std::string& id2name(unsigned long id) const;

    /// Enters the pair, unless its name or its id is taken.
    void insert(const std::string& name, unsigned long id);
};

}  // namespace plexum
