# The web build (emcmake, from scripts/web): the two programs compiled to WebAssembly for
# the page, on the areas they link. The tools that run during the build (fontconv) come
# from the desktop build named by TEV_NATIVE_BUILD; libsamplerate is compiled from Debian's
# source package, unpacked where TEV_SAMPLERATE_SOURCE names.

set(TEV_NATIVE_BUILD "" CACHE PATH "The desktop build whose fontconv makes the glyph tables")
set(TEV_SAMPLERATE_SOURCE "" CACHE PATH "Debian's libsamplerate source, unpacked")
foreach(required IN ITEMS TEV_NATIVE_BUILD TEV_SAMPLERATE_SOURCE)
  if(NOT IS_DIRECTORY "${${required}}")
    message(FATAL_ERROR "${required} must name a directory (scripts/web sets it)")
  endif()
endforeach()

add_executable(fontconv IMPORTED)
set_target_properties(fontconv PROPERTIES IMPORTED_LOCATION ${TEV_NATIVE_BUILD}/tools/fontconv/fontconv)

# Only the sinc converter the hosts use, as the desktop's libsamplerate gives it.
add_library(tev_samplerate STATIC ${TEV_SAMPLERATE_SOURCE}/src/samplerate.c ${TEV_SAMPLERATE_SOURCE}/src/src_sinc.c
                                  ${TEV_SAMPLERATE_SOURCE}/src/src_linear.c ${TEV_SAMPLERATE_SOURCE}/src/src_zoh.c)
target_include_directories(tev_samplerate SYSTEM PUBLIC ${TEV_SAMPLERATE_SOURCE}/include)
target_compile_definitions(tev_samplerate PRIVATE ENABLE_SINC_FAST_CONVERTER HAVE_STDBOOL_H PACKAGE="libsamplerate" VERSION="0.2.2")
target_compile_options(tev_samplerate PRIVATE -w)

# Debian's header-only JSON library, seen without the rest of the system's headers.
set(json_headers ${CMAKE_BINARY_DIR}/json-headers)
file(MAKE_DIRECTORY ${json_headers})
file(CREATE_LINK /usr/include/nlohmann ${json_headers}/nlohmann SYMBOLIC)
add_library(tev_nlohmann_json INTERFACE)
target_include_directories(tev_nlohmann_json SYSTEM INTERFACE ${json_headers})

foreach(area IN ITEMS src/platform/text src/platform/machine src/platform/glyphs src/platform/graphics
                      src/platform/ygraphics src/platform/imagelib src/platform/pcx src/platform/host
                      src/platform/results src/sound src/ui src/replay src/shell src/quiz apps)
  add_subdirectory(${area})
endforeach()
