// The patterns share pieces of expression, not regex objects: every nested object costs a match
// record per line. Only single characters are repeated, which Xpressive does in a loop rather than
// by recursion, and no run gives characters back, so any line is matched in linear time.
#include "plexum/reader/line_patterns.h"

#include <boost/xpressive/xpressive_static.hpp>

namespace plexum::detail {
namespace {

using namespace boost::xpressive;
using boost::proto::deep_copy;  // without it a stored expression refers to dead temporaries

const auto blanks = deep_copy(keep(*_s));
const auto gap = deep_copy(keep(+_s));
const auto digits = deep_copy(keep(+_d));
const auto line_end = deep_copy(!('\r' >> !as_xpr('\n')));
const auto comment = deep_copy(blanks >> '#' >> keep(*~(set = '\n', '\r', '\f')) >> !_ln);
const auto unquoted = deep_copy(keep(*~as_xpr('"')));
const auto quoted = deep_copy('"' >> unquoted >> '"');
const auto exponent = deep_copy((set = 'e', 'E') >> !as_xpr('-') >> digits);
const auto real =
    deep_copy(!as_xpr('-') >> ((digits >> !('.' >> digits)) | ('.' >> digits)) >> !exponent);

// A flow may touch the module number before it, so that "12e3" is module 1 with the flow 2e3.
// Whatever can be matched by giving digits back can be matched by giving back one.
const auto digits_before_flow = deep_copy(digits | keep(+_d >> before(_d)));

template <class Keyword>
line_pattern section_header(const Keyword& keyword) {
    return blanks >> '*' >> blanks >> icase(keyword) >> blanks >> !(s1 = digits) >> blanks;
}

template <class Label>
line_pattern vertex_line(const Label& label) {
    return blanks >> (s1 = digits) >> gap >> (s2 = label) >> blanks;
}

}  // namespace

// Where a pattern ends in blanks, they take the line end too.
const line_pattern _comment = comment;
const line_pattern _white_line = blanks;
const line_pattern _to_skip = comment | blanks;
const line_pattern le = line_end;
const line_pattern natural_number = digits;
const line_pattern float_number = real;
const line_pattern string_lit = '"' >> (s1 = unquoted) >> '"';

const line_pattern rgx_vertex_count = section_header(as_xpr("vertices") | "nodes");
const line_pattern rgx_edge_count = section_header(as_xpr("edges") | "arcs");
const line_pattern rgx_vertex =
    embedded_reader ? vertex_line(quoted) : vertex_line(digits | quoted);
const line_pattern rgx_edge = blanks >> (s1 = digits) >> gap >> (s2 = digits) >>
                              !(gap >> (s3 = real)) >> blanks;

const line_pattern rgx_relations_vertex_module = section_header(as_xpr("RelationsVertexModule"));
const line_pattern rgx_partitions_header = rgx_vertex_count | rgx_relations_vertex_module;
const line_pattern rgx_partitions_vertex = blanks >> (s1 = digits) >> ':' >> (s2 = digits) >> gap >>
                                           (s3 = quoted) >> blanks >> !(s4 = real) >> line_end;
const line_pattern rgx_partitions_vertex2 = blanks >> (s1 = digits) >> gap >> (s2 = quoted) >> gap
                                            >> (s3 = digits_before_flow) >> blanks >>
                                            !(s4 = real) >> line_end;
const line_pattern rgx_vertex_line = rgx_partitions_vertex | rgx_partitions_vertex2;

}  // namespace plexum::detail
