// The whole-line patterns of the two file formats, built once when the reader is loaded.
#pragma once

#include <boost/xpressive/xpressive_fwd.hpp>

namespace plexum::detail {

/// True in the build that flowtally carries, which takes quoted vertex labels only and does not
/// echo an offending line.
#ifdef PLEXUM_EMBEDDED_READER
constexpr bool embedded_reader = true;
#else
constexpr bool embedded_reader = false;
#endif

using line_pattern = boost::xpressive::sregex;

extern const line_pattern _comment;
extern const line_pattern _white_line;
extern const line_pattern _to_skip;
extern const line_pattern le;
extern const line_pattern natural_number;
extern const line_pattern float_number;
extern const line_pattern string_lit;                   // 1: the text between the quotes
extern const line_pattern rgx_vertex_count;             // 1: count
extern const line_pattern rgx_edge_count;               // 1: count
extern const line_pattern rgx_vertex;                   // 1: number, 2: label
extern const line_pattern rgx_edge;                     // 1: from, 2: to, 3: weight
extern const line_pattern rgx_relations_vertex_module;  // 1: count
extern const line_pattern rgx_partitions_header;
extern const line_pattern rgx_partitions_vertex;   // 1: module, 2: rank, 3: label, 4: flow
extern const line_pattern rgx_partitions_vertex2;  // 1: index, 2: label, 3: module, 4: flow
extern const line_pattern rgx_vertex_line;

}  // namespace plexum::detail
