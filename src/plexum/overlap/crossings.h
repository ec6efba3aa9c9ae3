// An overlapping assignment is a set of relations, each between one vertex and one module. A
// relation's ordinal is its bit in every activation and its slot in every vector of flows.
#pragma once

#include <cstdint>
#include <stdexcept>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/range/iterator_range_core.hpp>

namespace plexum {

struct relation_tuple {
    unsigned long module;
    unsigned long vertex;
    std::uint64_t ordinal : 48;
    std::uint64_t membership_count : 16;  ///< the relations of this vertex; 0 until renumbered

    unsigned long get_ordinal() const { return ordinal; }
};

constexpr unsigned long max_relations_per_vertex = 65535;

struct vertex_index {};
struct module_index {};
struct vertex_module_index {};
struct variable_no_index {};

namespace detail {

namespace mi = boost::multi_index;
using vertex_key = mi::member<relation_tuple, unsigned long, &relation_tuple::vertex>;
using module_key = mi::member<relation_tuple, unsigned long, &relation_tuple::module>;
using ordinal_key = mi::const_mem_fun<relation_tuple, unsigned long, &relation_tuple::get_ordinal>;
using relation_indices =
    mi::indexed_by<mi::ordered_non_unique<mi::tag<vertex_index>, vertex_key>,
                   mi::ordered_non_unique<mi::tag<module_index>, module_key>,
                   mi::ordered_unique<mi::tag<vertex_module_index>,
                                      mi::composite_key<relation_tuple, vertex_key, module_key>>,
                   mi::hashed_unique<mi::tag<variable_no_index>, ordinal_key>>;

}  // namespace detail

using entity_map = boost::multi_index_container<relation_tuple, detail::relation_indices>;

inline auto relations_of(const entity_map& relations, unsigned long vertex) {
    return boost::make_iterator_range(relations.get<vertex_index>().equal_range(vertex));
}

/// Null if the vertex has no relation with the module.
const relation_tuple* find_relation(const entity_map& relations, unsigned long vertex,
                                    unsigned long module);

unsigned long count_modules(const entity_map& relations);
unsigned long count_vertices(const entity_map& relations);

/// Whether no vertex has several relations. The map must have been renumbered.
bool is_partition_hard(const entity_map& relations);

struct too_many_relations : std::length_error {
    too_many_relations(unsigned long vertex_id, const std::string& description);
    unsigned long vertex;
};

/// Renumbers: the ordinals become 0, 1, 2, ... in (vertex, module) order, which the vertex index
/// then follows too, and the membership counts are filled in. The source may be the destination.
///
/// Throws too_many_relations, and then changes nothing.
void create_ordinals(const entity_map& source, entity_map& destination);
void create_ordinals(entity_map& relations);

}  // namespace plexum
