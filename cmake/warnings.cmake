# Every target of the project compiles with the same warnings; a new warning is a fault.
add_compile_options(-Wall -Wextra)
if(TEV_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# Adds a static library of one area: tev_area(NAME SOURCES... DEPENDS libs...)
function(tev_area name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# The header-only layout of a data format, for the area that reads it and for tevkit:
# tev_format(NAME)
function(tev_format name)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
endfunction()
