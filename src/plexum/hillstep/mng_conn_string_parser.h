#pragma once

#include <string>

namespace plexum {

struct mng_conn_info {
    unsigned long port;
    std::string host;
    std::string database;
};

/// Splits "host:port/database", or takes a single word as a database on this machine, and echoes
/// what it recognised on standard output.
///
/// Throws std::runtime_error "BadConnectionString" for any other text, and
/// boost::bad_lexical_cast for a port that is out of range.
mng_conn_info parse_connection_string(const std::string& text);

}  // namespace plexum
