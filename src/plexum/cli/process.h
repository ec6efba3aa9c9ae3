// How both programs start and end.
#pragma once

#include <functional>
#include <string>

#include <boost/program_options/options_description.hpp>
#include <boost/program_options/variables_map.hpp>

namespace plexum::cli {

enum exit_status : int {
    success = 0,
    help_shown = 1,
    bad_usage = 2,
    boost_failure = 2,
    failure = 3,
    too_few_modules = 10,
};

/// An option table that starts with `help` and `input`.
boost::program_options::options_description common_options(const std::string& program_name);

using program_body = std::function<exit_status(const boost::program_options::variables_map&)>;

/// Parses the command line, then shows the help or runs `body`. An exception, or standard output
/// that could not be written, gives one line on standard error and the status `failure`.
exit_status run_program(int argc, char** argv,
                        const boost::program_options::options_description& options,
                        const program_body& body);

/// Ends the process without releasing what the run has built. Throws instead if standard output
/// could not be written.
[[noreturn]] void end_process(exit_status status);

}  // namespace plexum::cli
