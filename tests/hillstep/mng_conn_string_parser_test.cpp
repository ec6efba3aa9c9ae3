/*
 * Feeds the parser a full host:port/database text, a bare database name and malformed texts, and
 * checks the returned tuple or the error together with what is echoed to std::cout.
 */
#include "plexum/hillstep/mng_conn_string_parser.h"

#include <iostream>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "support/capture.h"

namespace plexum::test {
namespace {

using testing::FieldsAre;

TEST(ConnectionString, SplitsAndEchoesBothForms) {
    const capture output(std::cout);
    EXPECT_THAT(parse_connection_string("db-1.lab_x:0080/maps/old"),
                FieldsAre(80, "db-1.lab_x", "maps/old"));
    EXPECT_THAT(parse_connection_string("maps_2"), FieldsAre(27017, "127.0.0.1", "maps_2"));
    // The port is echoed as written, 0080, although it is returned as the number 80.
    EXPECT_EQ(output.text(),
              "db-1.lab_x:0080/maps/old\ndb-1.lab_x\nx\n0080\nmaps/old\n"
              "maps_2 <--\n");
}

TEST(ConnectionString, RefusesAnythingElse) {
    const capture output(std::cout);
    const std::string texts[] = {"",     "my-maps", "a:b:1/c", ":1/c",
                                 "a:/c", "a:1/",    "a b:1/c", std::string(1'000'000, 'a') + "!"};
    for (const std::string& text : texts) {
        EXPECT_EQ(error_of([&] { parse_connection_string(text); }), "BadConnectionString");
    }
    EXPECT_EQ(output.text(), "");
    // The port is 2^64, one more than 64 bits can hold. The text has the right form, so the
    // conversion fails and not the match.
    EXPECT_THROW(parse_connection_string("a:18446744073709551616/c"), boost::bad_lexical_cast);
}

}  // namespace
}  // namespace plexum::test
