// The 64-bit instruction word: four flag bits above a payload of 60.
//
//   63 62 61 60
//    1  .  .  .   end           complete the current target; the step is over
//    0  1  .  0   target        complete the current target and open the variable in bits 0-43
//    0  1  .  1   target        the same, then take Na from bits 44-59
//    0  0  1  .   fetch weight  the payload's normalised weight becomes the current weight
//    0  0  0  0   source        add the payload variable's old value times the current weight
//    0  0  0  1   source        the same, divided by Na
//
// Na is the number of active relations of the target's vertex. It stays in force across targets,
// and so does the current weight.
#pragma once

#include <cstdint>

struct fpi__matrix_step_tag {
    uint64_t instr;
};
using fpi__matrix_step_t = fpi__matrix_step_tag;

namespace plexum::detail {

constexpr uint64_t end_bit = uint64_t{1} << 63;
constexpr uint64_t target_bit = uint64_t{1} << 62;
constexpr uint64_t fetch_weight_bit = uint64_t{1} << 61;
constexpr uint64_t modifier_bit = uint64_t{1} << 60;
constexpr uint64_t payload_mask = modifier_bit - 1;
constexpr int relation_count_shift = 44;
constexpr uint64_t target_variable_mask = (uint64_t{1} << relation_count_shift) - 1;

enum class opcode : uint64_t {
    end = end_bit,
    target = target_bit,
    fetch_weight = fetch_weight_bit,
    source = 0,
};

struct instruction {
    opcode code;
    uint64_t operand = 0;         ///< a variable number or an edge identifier
    bool modified = false;        ///< a target sets Na, a source divides by it
    uint64_t relation_count = 0;  ///< the Na that a modified target sets
};

constexpr fpi__matrix_step_t encode(const instruction& step) {
    return {static_cast<uint64_t>(step.code) | (step.modified ? modifier_bit : 0) |
            (step.relation_count << relation_count_shift) | step.operand};
}

constexpr instruction decode(fpi__matrix_step_t word) {
    const uint64_t payload = word.instr & payload_mask;
    const bool modified = (word.instr & modifier_bit) != 0;
    if (word.instr & end_bit) return {opcode::end};
    if (word.instr & target_bit) {
        return {opcode::target, payload & target_variable_mask, modified,
                payload >> relation_count_shift};
    }
    if (word.instr & fetch_weight_bit) return {opcode::fetch_weight, payload};
    return {opcode::source, payload, modified};
}

}  // namespace plexum::detail
