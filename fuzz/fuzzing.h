#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

namespace plexum::fuzz {

inline void expect(bool holds, const char* claim) {
    if (holds) return;
    std::fprintf(stderr, "Not true: %s\n", claim);
    std::abort();
}

/// Runs `target` on the input as a text, in silence. Bad input may throw these two; any other
/// exception is a finding.
template <class Target>
int run(const std::uint8_t* data, std::size_t size, Target target) {
    std::cout.setstate(std::ios::failbit);
    std::cerr.setstate(std::ios::failbit);
    try {
        target(std::string(data, data + size));
    } catch (const std::runtime_error&) {
    } catch (const boost::bad_lexical_cast&) {
    }
    return 0;
}

}  // namespace plexum::fuzz
