/*
 * Wraps the body of a program from the command line to the exit status. run_program parses the
 * options, shows the help or calls the body, and flushes standard output before it returns a
 * status. Errors from all these steps meet in its handlers, which print one line. A body may also
 * leave through end_process, which flushes first as well.
 */
#include "plexum/cli/process.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <vector>

#include <boost/program_options/parsers.hpp>
#include <boost/program_options/positional_options.hpp>

namespace plexum::cli {
namespace {

namespace po = boost::program_options;

po::variables_map parse(int argc, char** argv, const po::options_description& options) {
    po::positional_options_description positional;
    // The first two bare arguments become values of `input`; a third makes the parser throw.
    positional.add("input", 2);
    po::variables_map values;
    po::store(po::command_line_parser(argc, argv).options(options).positional(positional).run(),
              values);
    po::notify(values);
    return values;
}

exit_status show_help(const po::options_description& options) {
    std::cout << options << "\n";
    return help_shown;
}

void flush_standard_output() {
    // Output may sit in the buffer until now, so a failed write can go unseen without this flush.
    if (!std::cout.flush()) throw std::runtime_error("Could not write to standard output");
}

/// Allocates nothing, as the error may be that memory has run out.
exit_status fail(const char* message) {
    // Line breaks become spaces to keep the report on one line, and writing by character needs no
    // copy of the message.
    for (const char* c = message; *c != '\0'; ++c) std::cerr.put(*c == '\n' ? ' ' : *c);
    std::cerr << std::endl;
    return failure;
}

}  // namespace

po::options_description common_options(const std::string& program_name) {
    po::options_description options("Invoke as : \n    " + program_name +
                                    " <options> <net-file> <map-file> \n\nAllowed options: \n");
    auto add = options.add_options();
    add("help,h", "produce help message");
    add("input", po::value<std::vector<std::string>>()->composing(), "name of the input file");
    return options;
}

exit_status run_program(int argc, char** argv, const po::options_description& options,
                        const program_body& body) {
    // A closed pipe or a file size limit is then a failed write like any other, and is reported.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const po::variables_map values = parse(argc, argv, options);
        const exit_status status = values.count("help") ? show_help(options) : body(values);
        // Comes before the return, so that lost output turns even a successful status into
        // `failure`.
        flush_standard_output();
        return status;
    } catch (const std::bad_alloc&) {
        return fail("Not enough memory (std::bad_alloc)");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

void end_process(exit_status status) {
    flush_standard_output();
    // Destructors of local objects do not run here, so files that are still open in the callers
    // must be closed before.
    std::exit(status);
}

}  // namespace plexum::cli
