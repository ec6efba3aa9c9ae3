// The readers of network files and module files: text in, callbacks out. They keep nothing.
//
// Both stop at the first line that does not belong to the section they are in. Where that drops
// data, they say so in one line on standard error that begins with "WARNING. ".
#pragma once

#include <iosfwd>
#include <string>

#include <boost/function.hpp>

namespace plexum {

/// Reads lines until one is neither blank nor a comment, or the input ends. A line read at the
/// end of the input is handed back unexamined; a failed read leaves `line` empty.
void get_line_skipping_comments(std::istream& stream, std::string& line);

/// Reports every vertex line as (number, label), then every edge line as (from, to, weight).
/// Numbers are passed on as written; a missing weight is 1.
///
/// Throws std::runtime_error with "EmptyFile", "NoVertexCountInFirstLine", "NotEnoughDataInFile",
/// "ErrorWhileLookingForEdgeCount" or "ReadError", and boost::bad_lexical_cast for a number that
/// is out of range.
void read_pajek(std::istream& stream,
                boost::function<void(unsigned long, const std::string&)> vertex_callback,
                boost::function<void(unsigned long, unsigned long, double)> edge_callback);

/// Reports every assignment line as (module number, vertex id), the id being what
/// `name_to_id_callback` makes of the line's label.
///
/// Throws std::runtime_error with "EmptyFile", "EndOfFileWhileLookingForVertexCount" or
/// "ReadError", and boost::bad_lexical_cast for a module number that is out of range.
void read_modules(std::istream& stream,
                  boost::function<unsigned long(const std::string&)> name_to_id_callback,
                  boost::function<void(unsigned long, unsigned long)> assignment_callback);

}  // namespace plexum
