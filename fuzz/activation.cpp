/*
 * Reads arbitrary text as an activation of a small fixed map, in which the vertex "a" stands
 * twice. The reader may refuse the text by returning null, but a bit array that it does return
 * must be as long as the relation list.
 */
#include <sstream>

#include "fuzzing.h"
#include "plexum/overlap/activation_bitarray_reader.h"
#include "plexum/overlap/read_map.h"

using namespace plexum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::run(data, size, [](const std::string& text) {
        ids_and_names vertices;
        ids_and_names modules;
        for (const char* label : {"a", "7", ""}) vertices.name2id(label);
        std::istringstream map("*Nodes\n1:1 \"a\"\n2:1 \"a\"\n2:2 \"7\"\n1:2 \"\"\n");
        entity_map relations;
        read_map(map, vertices, relations, modules);
        // The relations get their ordinals before the reader sees them, since those number the
        // bits.
        create_ordinals(relations);

        std::istringstream in(text);
        const auto activation = active_assignations_from_file(in, relations, vertices, modules);
        fuzz::expect(!activation || fpi__bitarray_get_size(activation.get()) == relations.size(),
                     "an activation has one bit per relation");
    });
}
