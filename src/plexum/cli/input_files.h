#pragma once

#include <fstream>

#include <boost/program_options/variables_map.hpp>

namespace plexum::cli {

struct input_files {
    std::ifstream network;
    std::ifstream modules;
};

/// Opens the two files that the option `input` names, or throws "Inexistent .net file" or
/// "Inexistent .map file". Given another number of names, it asks for two and ends the process;
/// `hint` is added to that request if there was no name at all.
input_files open_input_files(const boost::program_options::variables_map& options,
                             const char* hint = "");

}  // namespace plexum::cli
