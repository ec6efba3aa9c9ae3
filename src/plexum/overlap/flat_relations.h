#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include <boost/optional/optional.hpp>
#include <boost/range/irange.hpp>

#include "plexum/overlap/crossings.h"

namespace plexum::detail {

/// A renumbered entity map as two arrays, for loops that look up relations once per link and
/// cannot afford a tree search each time.
class flat_relations {
public:
    flat_relations(const entity_map& relations, unsigned long vertex_count)
        : first_(vertex_count + 1) {
        modules_.reserve(relations.size());
        for (const relation_tuple& relation : relations.get<vertex_module_index>()) {
            modules_.push_back(relation.module);
            ++first_[relation.vertex + 1];
        }
        std::partial_sum(first_.begin(), first_.end(), first_.begin());
    }

    unsigned long count(unsigned long vertex) const { return first_[vertex + 1] - first_[vertex]; }
    auto ordinals(unsigned long vertex) const {
        return boost::irange(first_[vertex], first_[vertex + 1]);
    }
    unsigned long module(unsigned long ordinal) const { return modules_[ordinal]; }

    boost::optional<unsigned long> find(unsigned long vertex, unsigned long module_id) const {
        const auto last = modules_.begin() + first_[vertex + 1];
        const auto found = std::lower_bound(modules_.begin() + first_[vertex], last, module_id);
        if (found == last || *found != module_id) return boost::none;
        return found - modules_.begin();
    }

private:
    std::vector<unsigned long> first_;    ///< per vertex, its first ordinal; then the total
    std::vector<unsigned long> modules_;  ///< by ordinal
};

}  // namespace plexum::detail
