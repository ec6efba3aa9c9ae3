/*
 * Formats the flows of one module as a block of labelled lines, so that the programs showing them
 * share one layout.
 */
#pragma once

#include <ostream>
#include <string>

#include <boost/format.hpp>

#include "plexum/formula/map_equation.h"

namespace plexum::detail {

/// One module's numbers as both programs show them, followed by an empty line.
inline void print_module_block(const std::string& name, const module_numbers& module,
                               std::ostream& out) {
    // The nine arguments must match the nine directives in number and order, since boost::format
    // throws on a mismatch in number. Numbers are padded to ten characters with six decimals, so
    // 0.25 appears as 0.250000 after two spaces.
    out << boost::format(
               "Module:                     %|10s|\n"
               "-----------------------------------\n"
               "Attraction:                 %|10f|\n"
               "No (*sinks) weight:            %|10f|\n"
               "Sinks weight:               %|10f|\n"
               "Input flow:                 %|10f|\n"
               "Output flow:                %|10f|\n"
               "Input links:                %|10f|\n"
               "Output links:               %|10f|\n"
               "s:                          %|10f|\n") %
               name % module.attraction % module.no_sinks_weight % module.sinks_weight %
               module.input_flow % module.output_flow % module.input_links % module.output_links %
               module.s
        << std::endl;
}

}  // namespace plexum::detail
