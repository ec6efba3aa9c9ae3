// A program is one step of the walk for one activation, written out as instruction words. The
// interpreter repeats that step until the flows of the relations stop changing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "plexum/iteration/bitarray.h"
#include "plexum/iteration/instruction.h"

/// The weight of a link over the total output weight of its source.
using fpi__normalized_weight_t = double;

/// What is marked as borrowed must outlive the program.
struct fpi__program_tag {
    double tau;
    size_t num_variables;
    size_t num_nodes;
    fpi__matrix_step_t* control_instructions;
    size_t num_control_instructions;  ///< the end word included
    size_t num_normalized_weights;
    fpi__normalized_weight_t* normalized_weights;  ///< borrowed
    double* start_vector;                          ///< borrowed unless own_start_vector is set
    size_t* num_node_memberships;                  ///< per vertex, its active relations
    size_t* max_num_node_memberships;              ///< per vertex, all its relations; borrowed
    fpi__bitarray_t* active_assignations;          ///< borrowed
    int compute_sinks;                             ///< 0: sink_value is the sink total throughout
    size_t num_sink_variables;
    size_t* sink_variables;  ///< the active ones; null unless compute_sinks is set
    double sink_value;
    int own_start_vector;
};
using fpi__program_t = fpi__program_tag;

void fpi__program_free(fpi__program_t* prog);

/// Iterates until the largest change is below `rel_error_tol` times the largest value (or all
/// values are 0), and the share of the iterated flow that may be out of place is at most ten times
/// `rel_error_tol`. Writes one value per variable. With `last_step`, the result is instead what
/// one more step brings over the links alone. With `compute_sinks`, the last sink total is left in
/// the program's `sink_value`. Returns 0.
///
/// Throws std::runtime_error if the values overflow or a million steps do not suffice.
uint64_t fpi__c_interpreter(fpi__program_t* prog, double rel_error_tol, int last_step,
                            double* result_array);

double fpi__compute_sink_total(double* variable_vector, size_t num_sink_variables,
                               size_t* sink_variables);

namespace plexum::detail {

struct free_program {
    void operator()(fpi__program_t* program) const { fpi__program_free(program); }
};
using program_ptr = std::unique_ptr<fpi__program_t, free_program>;

}  // namespace plexum::detail
