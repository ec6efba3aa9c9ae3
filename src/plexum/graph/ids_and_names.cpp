/*
 * Keeps names and ids in step through one bimap. Look-ups search its left view by name or its
 * right view by id, and additions go through insert, which also moves next_id on.
 */
#include "plexum/graph/ids_and_names.h"

#include <algorithm>
#include <stdexcept>

namespace plexum {
namespace {

template <class View, class Key>
const auto& look_up(const View& view, const Key& key) {
    const auto found = view.find(key);
    if (found == view.end()) throw std::runtime_error("AttempingToRetrieveInexistentObject");
    return found->second;
}

}  // namespace

unsigned long ids_and_names::name2id_const(const std::string& name) const {
    return look_up(pairs.left, name);
}

unsigned long ids_and_names::name2id(const std::string& name) {
    const auto found = pairs.left.find(name);
    if (found != pairs.left.end()) return found->second;
    const unsigned long id = next_id;
    insert(name, id);
    return id;
}

const std::string& ids_and_names::id2name(unsigned long id) const {
    return look_up(pairs.right, id);
}

void ids_and_names::insert(const std::string& name, unsigned long id) {
    // This runs even if the pair is then refused, so ids can be skipped: insert("a", 7), when "a"
    // already has id 2, leaves the 2 and sets next_id to 8.
    next_id = std::max(next_id, id + 1);
    // Ids mostly come in ascending order, which the hint turns into one search instead of two.
    pairs.right.insert(pairs.right.end(), decltype(pairs)::right_value_type(id, name));
}

}  // namespace plexum
