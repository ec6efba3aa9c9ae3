/*
 * Prints an iteration program as text: tau and the sizes first, then a legend, then one line for
 * each control word, in program order, up to the end word.
 */
#include "plexum/flow/fast_power_iteration_pretty_printer.h"

#include <ostream>

namespace plexum {

void fast_power_iteration_pretty_print(fpi__program_tag* program, const entity_map& /*relations*/,
                                       std::ostream& stream) {
    stream << "tau: " << program->tau << '\n'
           << "num variables: " << program->num_variables << '\n'
           << "num nodes: " << program->num_nodes << '\n'
           << "num normalized weights: " << program->num_normalized_weights << '\n'
           << "<skipping normalized_weights...>\n"
              "<skipping num_node_memberships...>\n"
              "\n"
              "Mnemonimics:\n"
              "*_fn: fetch node multiplicity\n"
              "*_ud: use divisor\n"
              "*_fw: fetch weight\n"
           << std::endl;

    // The end word is the sole exit, so the control instructions must hold one; it prints no line
    // itself.
    for (const fpi__matrix_step_t* word = program->control_instructions;; ++word) {
        const detail::instruction step = detail::decode(*word);
        switch (step.code) {
            case detail::opcode::end:
                return;
            case detail::opcode::target:
                // The relation count is printed just for a modified target word, after "Na".
                stream << (step.modified ? "shf_tv_fn " : "shf_tv___ ") << step.operand;
                if (step.modified) stream << " Na " << step.relation_count;
                break;
            case detail::opcode::fetch_weight:
                // The operand is an index into normalized_weights, so the line shows the index and
                // the weight found there.
                stream << "ftw___   " << step.operand
                       << " (= " << program->normalized_weights[step.operand] << " )";
                break;
            case detail::opcode::source:
                stream << "shf_sv_" << (step.modified ? "_ud " : " ") << step.operand;
                break;
        }
        stream << std::endl;
    }
}

}  // namespace plexum
