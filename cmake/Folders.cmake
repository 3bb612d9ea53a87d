# One static library per source folder, its files found by glob so that a new
# file needs no edit here. Components and behaviours register themselves from
# static initialisers, so programs link every folder library whole; the
# folders themselves share only headers and the outside libraries.
add_library(ventricle_external INTERFACE)
target_include_directories(ventricle_external INTERFACE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(ventricle_external INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SQLite::SQLite3
  box2d::box2d nlohmann_json::nlohmann_json CLI11::CLI11 libdeflate::libdeflate Threads::Threads ventricle_options)

set_property(GLOBAL PROPERTY VENTRICLE_FOLDERS "")
set_property(GLOBAL PROPERTY VENTRICLE_LIBRARIES "")

function(ventricle_folder path)
  string(REPLACE "/" "_" name "${path}")
  set(target ventricle_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${path}/*.cpp")
  set_property(GLOBAL APPEND PROPERTY VENTRICLE_FOLDERS "${path}")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ventricle_external)
    set_property(GLOBAL APPEND PROPERTY VENTRICLE_LIBRARIES ${target})
  endif()
endfunction()

# Links every folder library into a program.
function(ventricle_link_all target)
  get_property(libs GLOBAL PROPERTY VENTRICLE_LIBRARIES)
  target_link_libraries(${target} PRIVATE ventricle_external)
  foreach(lib ${libs})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
