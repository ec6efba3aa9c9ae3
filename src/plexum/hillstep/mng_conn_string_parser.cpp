#include "plexum/hillstep/mng_conn_string_parser.h"

#include <iostream>
#include <stdexcept>

#include <boost/lexical_cast.hpp>
#include <boost/xpressive/xpressive_dynamic.hpp>

namespace plexum {

mng_conn_info parse_connection_string(const std::string& text) {
    using boost::xpressive::sregex;
    constexpr unsigned long default_port = 27017;
    // Group 2 is the host's last character. Repeating the group itself would recurse once per
    // character, and overflow the stack on a long text.
    const sregex full_form = sregex::compile(R"(([\w.\-]*([\w.\-])):(\d+)/(.+))");
    const sregex bare_form = sregex::compile(R"((\w+))");

    boost::xpressive::smatch match;
    if (regex_match(text, match, full_form)) {
        for (const auto& group : match) std::cout << group << "\n";
        return {boost::lexical_cast<unsigned long>(match.str(3)), match.str(1), match.str(4)};
    }
    if (regex_match(text, match, bare_form)) {
        std::cout << match[1] << " <--\n";
        return {default_port, "127.0.0.1", match.str(1)};
    }
    throw std::runtime_error("BadConnectionString");
}

}  // namespace plexum
