/*
 * Reads arbitrary text as a module file, with a lookup that returns where the quoted label stands
 * in that same text. Each label must therefore come without quotes or line breaks, and must really
 * occur in the input.
 */
#include <sstream>

#include "fuzzing.h"
#include "plexum/reader/netparse.h"

using namespace plexum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::run(data, size, [](const std::string& text) {
        const auto find_label = [&](const std::string& label) {
            fuzz::expect(label.find_first_of("\"\n") == std::string::npos, "a label is unquoted");
            return text.find('"' + label + '"');
        };
        std::istringstream in(text);
        read_modules(in, find_label, [](unsigned long, unsigned long position) {
            fuzz::expect(position != std::string::npos, "a label stands in the file");
        });
    });
}
