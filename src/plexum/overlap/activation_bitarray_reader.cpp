/*
 * Parses the text form of an activation into a bit array with one bit per relation. The whole
 * stream is read into a string; a Spirit grammar then creates the array at the default line and
 * lets its semantic actions set one bit for each exception matched. The name tables turn the two
 * names of a tuple into ids, and find_relation turns the ids into the ordinal of the bit. As the
 * array is changed during the parse, the tuples handled before a stop keep their effect.
 */
#include "plexum/overlap/activation_bitarray_reader.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include <boost/fusion/include/at_c.hpp>
#include <boost/fusion/include/vector.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/phoenix/core.hpp>
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/object/construct.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "plexum/reader/excerpt.h"

namespace plexum {
namespace {

namespace qi = boost::spirit::qi;
namespace ascii = boost::spirit::ascii;
namespace phoenix = boost::phoenix;

using activation_ptr = boost::shared_ptr<fpi__bitarray_tag>;
using parsed_tuple = boost::fusion::vector<std::string, std::string, boost::optional<bool>>;

// Expects both quotes in the literal, hence at least two characters: `"bob"` has 5, so substr(1,
// 3) leaves `bob`.
struct remove_quotes_impl {
    std::string operator()(const std::string& literal) const {
        return literal.substr(1, literal.size() - 2);
    }
};

// A bare number in the file is a name too, so it becomes text again for the lookup. It has been
// parsed as a number by then: 007 looks up "7".
struct make_string_impl {
    std::string operator()(std::uint32_t number) const {
        return boost::lexical_cast<std::string>(number);
    }
};

struct empty_variable_vector_impl {
    activation_ptr operator()(unsigned long count, bool value) const {
        return bitarray_filled(count, value);
    }
};

struct assimilate_tuple_impl {
    void operator()(const entity_map& relations, const ids_and_names& vertices,
                    const ids_and_names& modules, const activation_ptr& activation,
                    const parsed_tuple& tuple, bool default_value) const {
        using boost::fusion::at_c;
        const unsigned long vertex = vertices.name2id_const(at_c<0>(tuple));
        const unsigned long module = modules.name2id_const(at_c<1>(tuple));
        const relation_tuple* relation = find_relation(relations, vertex, module);
        // The grammar's error handler catches expectation failures only, so this exception passes
        // through phrase_parse to the caller, who gets no array at all.
        if (relation == nullptr) throw std::runtime_error("UnknownTuple!");
        // An empty optional means that the tuple had no keyword: under `default: active` the bit
        // becomes 0, under `default: inactive` it becomes 1. If a relation is listed twice, the
        // later tuple overwrites the earlier.
        fpi__bitarray_set_bit(activation.get(), relation->get_ordinal(),
                              at_c<2>(tuple).value_or(!default_value));
    }
};

const phoenix::function<remove_quotes_impl> remove_quotes;
const phoenix::function<make_string_impl> make_string;
const phoenix::function<empty_variable_vector_impl> empty_variable_vector;
const phoenix::function<assimilate_tuple_impl> assimilate_tuple;

// The rules refer to each other and to the three tables by reference, so the tables must outlive
// the grammar.
template <class Iterator>
struct activation_grammar
    : qi::grammar<Iterator, activation_ptr(), qi::locals<bool>, ascii::space_type> {
    activation_grammar(const entity_map& all_relations, const ids_and_names& vertex_names,
                       const ids_and_names& module_names)
        : activation_grammar::base_type(activation_array, "activation_array"),
          relations(all_relations),
          vertices(vertex_names),
          modules(module_names) {
        using qi::_1, qi::_val, qi::lit;
        // Stands for the local variable of activation_array, through which the tuple action learns
        // the default that was read before it.
        const qi::_a_type default_value;

        activation_keyword = lit("active")[_val = true] | lit("inactive")[_val = false];
        // raw hands over the matched text with its quotes, and lexeme turns off the skipper so
        // that blanks inside a name survive. The `>` makes a missing closing quote an expectation
        // failure, which ends the whole parse, where `>>` would only make this tuple fail to
        // match.
        string_literal =
            qi::as_string[qi::raw[qi::lexeme[(lit('"') >> *(ascii::char_ - '"')) > '"']]]
                         [_val = remove_quotes(_1)];
        name_literal = string_literal[_val = _1] | qi::uint_[_val = make_string(_1)];
        activation_tuple = name_literal >> name_literal >> -activation_keyword;
        // The array is created only once the default keyword has matched, so a null result means
        // that there was no default line. Its size is taken when the grammar is built and covers
        // the ordinals only if they run from 0 without gaps. The star puts the position back to
        // the start of the first text that is no tuple, and cref keeps the action from storing
        // copies of the tables.
        activation_array =
            lit("default") >> ':' >>
            activation_keyword[(default_value = _1,
                                _val = empty_variable_vector(relations.size(), _1))] >>
            *activation_tuple[assimilate_tuple(phoenix::cref(relations), phoenix::cref(vertices),
                                               phoenix::cref(modules), _val, _1, default_value)];

        activation_array.name("activation_array");
        activation_tuple.name("activation_tuple");
        string_literal.name("string_literal");

        // Prints the input from the point of failure to its end. With qi::fail the parse then
        // returns false, but the array that the actions have filled stays in the attribute.
        qi::on_error<qi::fail>(
            activation_array,
            std::cout << phoenix::val("Error! Expecting ") << qi::_4 << " here: \""
                      << phoenix::construct<std::string>(qi::_3, qi::_2) << "\"" << std::endl);
    }

    const entity_map& relations;
    const ids_and_names& vertices;
    const ids_and_names& modules;

    qi::rule<Iterator, activation_ptr(), qi::locals<bool>, ascii::space_type> activation_array;
    qi::rule<Iterator, parsed_tuple(), ascii::space_type> activation_tuple;
    qi::rule<Iterator, std::string(), ascii::space_type> string_literal;
    qi::rule<Iterator, std::string(), ascii::space_type> name_literal;
    qi::rule<Iterator, bool(), ascii::space_type> activation_keyword;
};

std::string read_all(std::istream& in) {
    in.unsetf(std::ios::skipws);
    std::string text;
    for (char c; in.get(c);) text += c;
    return text;
}

void warn_of_ignored_text(const std::string& text, std::string::const_iterator from) {
    const auto line = 1 + std::count(text.begin(), from, '\n');
    std::cerr << "WARNING. The activation file is ignored from line " << line
              << " on: " << detail::excerpt(std::string(from, std::find(from, text.end(), '\n')))
              << std::endl;
}

}  // namespace

activation_ptr active_assignations_from_file(std::istream& in, const entity_map& relations,
                                             const ids_and_names& vertices,
                                             const ids_and_names& modules, bool& unclosed_name) {
    unclosed_name = false;
    const std::string text = read_all(in);
    // Running into the end of the input sets the fail bit as well, so only the bad bit tells a
    // broken stream from a finished one.
    if (in.bad()) return {};

    const activation_grammar<std::string::const_iterator> grammar(relations, vertices, modules);
    activation_ptr activation;
    auto position = text.begin();
    if (!qi::phrase_parse(position, text.end(), grammar, ascii::space, activation)) {
        // Past the default line, which makes the activation, nothing else can fail.
        unclosed_name = activation != nullptr;
    } else if (position != text.end()) {
        // phrase_parse also skips white space after the last tuple, so blank lines at the end do
        // not lead here.
        warn_of_ignored_text(text, position);
    }
    return activation;
}

activation_ptr active_assignations_from_file(std::istream& in, const entity_map& relations,
                                             const ids_and_names& vertices,
                                             const ids_and_names& modules) {
    bool unclosed_name = false;
    return active_assignations_from_file(in, relations, vertices, modules, unclosed_name);
}

}  // namespace plexum
