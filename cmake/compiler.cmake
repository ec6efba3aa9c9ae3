set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -fno-semantic-interposition)
# A fused multiply-add rounds differently, and results must not depend on the machine.
add_compile_options(-ffp-contract=off)
# Nothing reads errno after a logarithm, and so equal ones may be computed once.
add_compile_options(-fno-math-errno)
# Boost 1.74 includes headers of its own that it has deprecated.
add_compile_definitions(BOOST_ALLOW_DEPRECATED_HEADERS BOOST_BIND_GLOBAL_PLACEHOLDERS)

if(PLEXUM_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -O1 -g1 -fno-omit-frame-pointer)
    # Instrumented code makes GCC see uninitialised values inside Boost and its own library.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_compile_definitions(_GLIBCXX_ASSERTIONS PLEXUM_SANITIZE)
    add_link_options(${sanitizers})
endif()

if(PLEXUM_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Makes `target` a versioned shared library that exports what the linker script `exports` lists.
function(plexum_shared_library target exports)
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/${exports})
    target_link_options(${target} PRIVATE LINKER:--version-script=${script})
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} LINK_DEPENDS ${script})
endfunction()
