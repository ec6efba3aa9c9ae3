/*
 * Turns a protoprogram's atoms and an activation into the instruction words and start values of a
 * program. Both entry points take a bare program from new_program, give it a start vector and then
 * pass vertices to a transcriber, which writes into that vector and so needs it in place first.
 * Its finish call comes last, as it adds the end word and trims the array. A full transcription
 * leaves inactive relations out, while an update writes them as targets without sources.
 */
#include "plexum/iteration/proto_program.h"

#include <cstdlib>
#include <fstream>

#include <boost/range/iterator_range_core.hpp>

#include "plexum/iteration/malloc_ptr.h"

namespace plexum::detail {
namespace {

using atom = fpi__pp_atom_tag;

// Atoms lie in vertex order, so a vertex's range ends where the next one begins. With first atoms
// {0, 3} and 7 atoms in all, vertex 0 has atoms 0 to 2 and vertex 1, having no successor, runs to
// the total.
boost::iterator_range<const atom*> atoms_of(const fpi__protoprogram_tag& proto, size_t vertex) {
    const bool last = vertex + 1 == proto.num_nodes;
    return {proto.atoms + proto.node_first_atom[vertex],
            proto.atoms + (last ? proto.num_atoms : proto.node_first_atom[vertex + 1])};
}

/// A program without instructions, start vector or sink list.
program_ptr new_program(const fpi__protoprogram_tag& proto, fpi__bitarray_t* activation) {
    // A zeroed record can be released at any stage: arrays not yet allocated are null, which free
    // accepts, and own_start_vector is 0, so a borrowed start vector is left alone.
    program_ptr program(allocate_zeroed<fpi__program_t>());
    program->tau = proto.tau;
    program->num_variables = proto.num_variables;
    program->num_nodes = proto.num_nodes;
    program->num_normalized_weights = proto.num_normalized_weights;
    program->normalized_weights = proto.normalized_weights;
    program->max_num_node_memberships = proto.num_node_memberships;
    program->active_assignations = activation;
    program->sink_value = proto.sink_value;

    program->num_node_memberships = allocate_zeroed<size_t>(proto.num_nodes);
    // `variable` runs on across vertices instead of restarting, which works only because variables
    // are numbered in (vertex, module) order.
    for (size_t vertex = 0, variable = 0; vertex < proto.num_nodes; ++vertex) {
        for (size_t i = 0; i < proto.num_node_memberships[vertex]; ++i) {
            program->num_node_memberships[vertex] += fpi__bitarray_test_bit(activation, variable++);
        }
    }
    return program;
}

void list_active_sinks(const fpi__protoprogram_tag& proto, fpi__program_t& program) {
    // Sized for all sinks, active or not. The count starts at 0 in the zeroed record and doubles
    // as the write position.
    program.sink_variables = allocate_zeroed<size_t>(proto.num_sink_variables);
    for (size_t i = 0; i < proto.num_sink_variables; ++i) {
        if (!fpi__bitarray_test_bit(program.active_assignations, proto.sink_variables[i])) continue;
        program.sink_variables[program.num_sink_variables++] = proto.sink_variables[i];
    }
}

/// Writes a program's instruction words and start values, vertex by vertex.
class transcriber {
public:
    enum class inactive_relations { skip, emit };

    transcriber(const fpi__protoprogram_tag& proto, fpi__program_t& program, size_t atom_count,
                inactive_relations inactive)
        : proto_(proto), program_(program), inactive_(inactive) {
        // No atom makes more than two words, and pages that stay unwritten cost nothing.
        program_.control_instructions = allocate_zeroed<fpi__matrix_step_t>(2 * atom_count + 1);
        next_word_ = program_.control_instructions;
    }

    // Handles one relation per stride: a target atom, then its sources. With 2 relations and 6
    // atoms the stride is 3, so the targets are atoms 0 and 3.
    void transcribe(size_t vertex) {
        const auto atoms = atoms_of(proto_, vertex);
        if (atoms.empty()) return;

        // All relations of a vertex have the same number of source atoms.
        const size_t stride = atoms.size() / proto_.num_node_memberships[vertex];
        const bool fixed = proto_.use_fixed && program_.num_node_memberships[vertex] == 1;
        for (const atom* target = atoms.begin(); target != atoms.end(); target += stride) {
            if (!is_active(target->variable)) {
                if (inactive_ == inactive_relations::emit) emit_target(*target);
            } else if (fixed) {
                // No target word is written, so the interpreter never overwrites this variable.
                // Both of its buffers start as copies of the start vector, and the rate stays in
                // force through all steps.
                program_.start_vector[target->variable] = proto_.vertex_rates[vertex];
            } else {
                emit_target(*target);
                // The start value depends on whether any source was active, so the sources have to
                // be written first.
                set_start_value(*target, emit_sources(*target, {target + 1, target + stride}));
            }
        }
    }

    void finish() {
        emit({opcode::end});
        // The length must be taken before shrinking, since the block may move and next_word_
        // points into the old one.
        program_.num_control_instructions = next_word_ - program_.control_instructions;
        shrink_block(program_.control_instructions, program_.num_control_instructions);
    }

private:
    // Matches no 32-bit vertex number, so the first target written always carries its relation
    // count.
    static constexpr uint64_t none = ~uint64_t{0};

    bool is_active(size_t variable) const {
        return fpi__bitarray_test_bit(program_.active_assignations, variable);
    }

    void emit(const instruction& step) { *next_word_++ = encode(step); }

    // Only the first of a vertex's consecutive targets carries the relation count, as the
    // interpreter keeps it until another is set. For a vertex with 2 active relations, the first
    // target word sets 2 and the second relies on it.
    void emit_target(const atom& target) {
        if (target.vertex == last_target_vertex_) return emit({opcode::target, target.variable});
        emit({opcode::target, target.variable, true, program_.num_node_memberships[target.vertex]});
        last_target_vertex_ = target.vertex;
    }

    /// Returns whether any of the sources is active.
    bool emit_sources(const atom& target, boost::iterator_range<const atom*> sources) {
        bool any_active = false;
        for (const atom& source : sources) {
            if (!is_active(source.variable)) continue;
            any_active = true;

            // Flow stays in its module where the target's vertex is active in it; otherwise it is
            // split evenly over that vertex's relations.
            const bool split = source.module != target.module;
            // The low 32 bits name the target vertex's own relation in the source's module. If
            // that is active, it receives this flow undivided under its own target, and adding it
            // here would count it twice. If the vertex is active only in two other modules, each
            // of them gets half.
            if (split && (source.flags & overlap_atom_flag) &&
                is_active(static_cast<uint32_t>(source.flags))) {
                continue;
            }
            // Sources that share a link follow one fetch. The remembered identifier carries over
            // from target to target, just as the interpreter's current weight does, so the two
            // must stay in step.
            if (source.weight_id != last_weight_id_) emit({opcode::fetch_weight, source.weight_id});
            last_weight_id_ = source.weight_id;
            emit({opcode::source, source.variable, split});
        }
        return any_active;
    }

    void set_start_value(const atom& target, bool has_active_source) {
        double& start = program_.start_vector[target.variable];
        // Here the vertex's rate is spread evenly over its active relations: a rate of 0.3 with 3
        // of them starts each at 0.1.
        if (proto_.use_fixed && proto_.tau == 1.0) {
            // Without teleportation, a component with no fixed relation would stay at 0 for ever.
            start = proto_.vertex_rates[target.vertex] /
                    static_cast<double>(program_.num_node_memberships[target.vertex]);
        } else if (has_active_source) {
            // A full transcription already has 0 here. The write matters for a borrowed start
            // vector, which may hold other values.
            start = 0.0;
        }
    }

    const fpi__protoprogram_tag& proto_;
    fpi__program_t& program_;
    inactive_relations inactive_;
    fpi__matrix_step_t* next_word_;
    uint64_t last_target_vertex_ = none;
    uint64_t last_weight_id_ = none;
};

}  // namespace
}  // namespace plexum::detail

using namespace plexum::detail;

void fpi__free_protoprogram(fpi__protoprogram_tag* proto) {
    std::free(proto->atoms);
    std::free(proto->normalized_weights);
    std::free(proto->num_node_memberships);
    std::free(proto->vertex_rates);
    std::free(proto->node_first_atom);
    std::free(proto->sink_variables);
    std::free(proto);
}

// Affects later transcriptions only, because each program copies tau when it is made. Tau also
// helps choose the start values, so an existing program has to be transcribed again.
void fpi__protoprogram_set_tau(fpi__protoprogram_tag* proto, double tau) {
    proto->tau = tau;
}

fpi__program_t* fpi__transcribe_program(fpi__protoprogram_tag* proto, fpi__bitarray_t* activation) {
    program_ptr program = new_program(*proto, activation);
    program->start_vector = allocate_zeroed<double>(proto->num_variables);
    program->own_start_vector = 1;
    program->compute_sinks = proto->compute_sinks;
    if (proto->compute_sinks) list_active_sinks(*proto, *program);

    transcriber words(*proto, *program, proto->num_atoms, transcriber::inactive_relations::skip);
    for (size_t vertex = 0; vertex < proto->num_nodes; ++vertex) words.transcribe(vertex);
    words.finish();
    return program.release();
}

fpi__program_t* fpi__transcribe_program_for_update(fpi__protoprogram_tag* proto,
                                                   fpi__bitarray_t* activation,
                                                   double* start_vector, size_t* nodes,
                                                   size_t count) {
    // compute_sinks stays 0 in this program, so the interpreter uses the protoprogram's sink_value
    // throughout and needs no sink list.
    program_ptr program = new_program(*proto, activation);
    program->start_vector = start_vector;

    // Room is reserved for the listed vertices alone. One that is listed twice is counted twice
    // and also written twice, so the words still fit.
    size_t atom_count = 0;
    for (size_t i = 0; i < count; ++i) atom_count += atoms_of(*proto, nodes[i]).size();
    transcriber words(*proto, *program, atom_count, transcriber::inactive_relations::emit);
    for (size_t i = 0; i < count; ++i) words.transcribe(nodes[i]);
    words.finish();

    // File streams do not throw by default, so a log that cannot be opened leaves the program
    // unaffected.
    std::ofstream("prog_sz.log", std::ios::app) << program->num_control_instructions << std::endl;
    return program.release();
}
