// The text forms of libstrata's results. They name vertices and modules as the input files did,
// list a repeated membership once, and leave any failure in the state of the stream.
#pragma once

#include <iosfwd>
#include <vector>

#include "plexum/strata/map_eq_calculator.h"

namespace plexum {

/// CSV with the columns vertex, module and probability.
void print_conditional_probabilities(record_ptr record, const probability_vector& conditional,
                                     std::ostream& out);

void print_module_numbers(record_ptr record, const std::vector<module_numbers>& numbers,
                          std::ostream& out);

/// An array with one object per module.
void print_module_numbers_json(record_ptr record, const std::vector<module_numbers>& numbers,
                               std::ostream& out);

/// An object with the five sums, the module numbers and the conditional probabilities. Bytes of a
/// label that are not UTF-8 become U+FFFD.
void print_formula_elements_json(const formula_elements& elements, record_ptr record,
                                 const std::vector<module_numbers>& numbers,
                                 const probability_vector& conditional, std::ostream& out);

/// The record's assignment as a module file.
void write_map(record_ptr record, std::ostream& out);

}  // namespace plexum
