/*
 * Turns the parsed `input` option into two open streams, the network first and the modules second,
 * and stops the run if either is not to be had.
 */
#include "plexum/cli/input_files.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "plexum/cli/process.h"

namespace plexum::cli {

input_files open_input_files(const boost::program_options::variables_map& options,
                             const char* hint) {
    std::vector<std::string> names;
    // Without the option there is no value to convert, so the list stays empty and is caught by
    // the count.
    if (options.count("input")) names = options["input"].as<std::vector<std::string>>();
    if (names.size() != 2) {
        std::cerr << "Please, provide .net and .map filename to proceed."
                  << (names.empty() ? hint : "") << std::endl;
        // Does not return, so both names exist below.
        end_process(bad_usage);
    }

    input_files files{std::ifstream(names[0]), std::ifstream(names[1])};
    if (!files.network.is_open()) throw std::runtime_error("Inexistent .net file");
    if (!files.modules.is_open()) throw std::runtime_error("Inexistent .map file");
    return files;
}

}  // namespace plexum::cli
