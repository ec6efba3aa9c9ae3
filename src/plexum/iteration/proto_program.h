// A protoprogram holds every way in which flow could pass from one relation to another. Its
// transcription for an activation keeps those in force, as a program for the interpreter.
//
// Variable numbers follow (vertex, module) order, and every vertex has at least one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plexum/iteration/bitarray.h"
#include "plexum/iteration/fast_power_iteration.h"

/// Each relation has a target atom, followed by a source atom for each link into its vertex and
/// each relation of that link's source.
struct fpi__pp_atom_tag {
    uint64_t flags;
    uint64_t weight_id;  ///< the link's edge identifier; 0 in a target atom
    uint32_t module;
    uint32_t vertex;
    uint32_t variable;
};

namespace plexum::detail {

constexpr uint64_t target_atom_flag = uint64_t{1} << 60;
/// The target's vertex has a relation in this source's module too; the low 32 bits say which.
constexpr uint64_t overlap_atom_flag = uint64_t{1} << 61;

}  // namespace plexum::detail

/// Owns all its arrays.
struct fpi__protoprogram_tag {
    double tau;
    size_t num_variables;
    size_t num_nodes;
    size_t num_atoms;
    fpi__pp_atom_tag* atoms;
    size_t* node_first_atom;
    size_t num_normalized_weights;
    fpi__normalized_weight_t* normalized_weights;  ///< by edge identifier
    int use_fixed;  ///< a vertex's only active relation takes its rate instead of being iterated
    double* vertex_rates;          ///< may be null unless use_fixed is set
    size_t* num_node_memberships;  ///< per vertex, its relations, active or not
    int compute_sinks;             ///< 0: sink_value is the sink total throughout
    double sink_value;
    size_t num_sink_variables;
    size_t* sink_variables;
};

void fpi__free_protoprogram(fpi__protoprogram_tag* proto);
void fpi__protoprogram_set_tau(fpi__protoprogram_tag* proto, double tau);

/// The program that computes all active relations. It borrows from both arguments, and is to be
/// released with fpi__program_free.
fpi__program_t* fpi__transcribe_program(fpi__protoprogram_tag* proto, fpi__bitarray_t* activation);

/// The program that recomputes the relations of the listed vertices and takes all others as they
/// stand in `start_vector`. That vector is borrowed, and its entries for the listed vertices are
/// reset. Appends the program's length to "prog_sz.log" in the working directory, if it can.
fpi__program_t* fpi__transcribe_program_for_update(fpi__protoprogram_tag* proto,
                                                   fpi__bitarray_t* activation,
                                                   double* start_vector, size_t* nodes,
                                                   size_t count);
