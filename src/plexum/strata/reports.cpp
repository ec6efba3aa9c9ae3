/*
 * Writes results that are already solved as CSV, JSON, text blocks or a map listing. The record
 * turns ids into labels, while the numbers arrive separately and are matched by position: module
 * numbers by module id, conditional probabilities by the ordinal of the membership. The record
 * must therefore hold the same assignment that the numbers were computed for, or labels and values
 * would be paired wrongly.
 */
#include "plexum/strata/reports.h"

#include <charconv>
#include <ostream>
#include <string>

#include <boost/algorithm/string/replace.hpp>
#include <nlohmann/json.hpp>

#include "plexum/formula/print_module_block.h"

namespace plexum {
namespace {

using json = nlohmann::ordered_json;

/// Calls visit(tuple, vertex label, module label) for each membership.
template <class Visitor>
void for_each_named_membership(const graph_and_memberships& record, Visitor&& visit) {
    detail::for_each_membership(*record.assignments, [&](const vertex_assignment_tuple& tuple) {
        visit(tuple, record.vertex_names->id2name(tuple.vertex),
              record.module_names->id2name(tuple.module));
    });
}

// Quotes a field that is empty or holds a comma, quote, space, tab or line break, and doubles the
// quotes inside: a"b becomes "a""b".
std::string csv_field(const std::string& text) {
    if (!text.empty() && text.find_first_of(",\" \t\r\n") == std::string::npos) return text;
    return '"' + boost::replace_all_copy(text, "\"", "\"\"") + '"';
}

/// The shortest text that reads back as the same number.
std::string full_precision(double number) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room. It writes no terminating zero, hence the string is
    // built from both ends.
    char text[32];
    return {text, std::to_chars(std::begin(text), std::end(text), number).ptr};
}

json module_numbers_json(const graph_and_memberships& record,
                         const std::vector<module_numbers>& numbers) {
    json modules = json::array();
    for (unsigned long id = 0; id < numbers.size(); ++id) {
        const module_numbers& module = numbers[id];
        // The ordered JSON type keeps the keys in the order given here.
        modules.push_back({{"module", record.module_names->id2name(id)},
                           {"attraction", module.attraction},
                           {"no_sinks_weight", module.no_sinks_weight},
                           {"sinks_weight", module.sinks_weight},
                           {"input_flow", module.input_flow},
                           {"output_flow", module.output_flow},
                           {"s", module.s},
                           {"input_links", module.input_links},
                           {"output_links", module.output_links}});
    }
    return modules;
}

void print_json(const json& document, std::ostream& out) {
    constexpr int indent = 2;
    // With the replace handler, a label that is not valid UTF-8 gets replacement characters; the
    // default handler would throw and lose the whole document. Other non-ASCII text is written
    // unescaped.
    out << document.dump(indent, ' ', false, json::error_handler_t::replace) << std::endl;
}

}  // namespace

void print_conditional_probabilities(record_ptr record, const probability_vector& conditional,
                                     std::ostream& out) {
    out << "vertex,module,probability\n";
    for_each_named_membership(*record, [&](const auto& tuple, auto& vertex, auto& module) {
        out << csv_field(vertex) << ',' << csv_field(module) << ','
            << full_precision(conditional[tuple.ordinal]) << '\n';
    });
    out.flush();
}

void print_module_numbers(record_ptr record, const std::vector<module_numbers>& numbers,
                          std::ostream& out) {
    for (unsigned long id = 0; id < numbers.size(); ++id) {
        detail::print_module_block(record->module_names->id2name(id), numbers[id], out);
    }
}

void print_module_numbers_json(record_ptr record, const std::vector<module_numbers>& numbers,
                               std::ostream& out) {
    print_json(module_numbers_json(*record, numbers), out);
}

void print_formula_elements_json(const formula_elements& elements, record_ptr record,
                                 const std::vector<module_numbers>& numbers,
                                 const probability_vector& conditional, std::ostream& out) {
    // Each inner pair begins with a string, which makes the library build an object and not an
    // array of arrays.
    json document{{"total_entry_prob", elements.total_entry_prob},
                  {"sum_input", elements.sum_input},
                  {"sum_output", elements.sum_output},
                  {"relation_term", elements.relation_term},
                  {"sum_s", elements.sum_s},
                  {"module_numbers", module_numbers_json(*record, numbers)}};
    // Starting from an explicit array gives [] and not null when there are no memberships. Add no
    // further key to the document while this reference is in use: the ordered type stores its
    // members in a vector, which may move them as it grows.
    json& flows = document["conditional_probabilities"] = json::array();
    for_each_named_membership(*record, [&](const auto& tuple, auto& vertex, auto& module) {
        flows.push_back(
            {{"vertex", vertex}, {"module", module}, {"probability", conditional[tuple.ordinal]}});
    });
    print_json(document, out);
}

void write_map(record_ptr record, std::ostream& out) {
    std::size_t count = 0;
    // The heading needs the count before the rows are written. Counting with the same traversal
    // that prints them keeps the two in agreement.
    detail::for_each_membership(*record->assignments, [&](const auto&) { ++count; });
    out << "*RelationsVertexModule " << count << '\n';
    for_each_named_membership(*record, [&](const auto& tuple, auto& vertex, auto& module) {
        // Vertex numbers start at 1 in the output, so id 0 labelled a in module m gives 1 "a" m.
        out << tuple.vertex + 1 << " \"" << vertex << "\" " << module << '\n';
    });
    out.flush();
}

}  // namespace plexum
