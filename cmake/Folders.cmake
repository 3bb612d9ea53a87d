# One static library per source folder, its files found by glob so that a new
# file needs no edit here. Components and behaviours register themselves from
# static initialisers, so programs link every folder library whole; the
# folders themselves share only headers and the outside libraries.
add_library(ventricle_external INTERFACE)
target_include_directories(ventricle_external INTERFACE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(ventricle_external INTERFACE
  SQLite::SQLite3 box2d::box2d nlohmann_json::nlohmann_json CLI11::CLI11 libdeflate::libdeflate lz4::lz4 Threads::Threads ventricle_options)
# The sound library is loaded when the sound device opens, after the first
# frame (platform/audio/sdl_mixer_backend.cpp), and the picture decoders at the
# first picture made (platform/assets/image_library.cpp): their headers are
# enough here.
target_include_directories(ventricle_external INTERFACE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_ttf::SDL2_ttf,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_image::SDL2_image,INTERFACE_INCLUDE_DIRECTORIES>)

# SDL and its font library are linked into the programs, except the game
# program where it loads them at its first call into them (src/app/late_sdl.cpp).
add_library(ventricle_sdl INTERFACE)
target_link_libraries(ventricle_sdl INTERFACE SDL2::SDL2 SDL2_ttf::SDL2_ttf)

set_property(GLOBAL PROPERTY VENTRICLE_FOLDERS "")

function(ventricle_folder path)
  string(REPLACE "/" "_" name "${path}")
  set(target ventricle_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${path}/*.cpp")
  set_property(GLOBAL APPEND PROPERTY VENTRICLE_FOLDERS "${path}")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ventricle_external)
  endif()
endfunction()

# Links every folder library into a program (and SDL, unless SDL_ON_DEMAND is given).
function(ventricle_link_all target)
  ventricle_link_through(${target} "" ${ARGN})
endfunction()

# Links the folder libraries up to and including the one of `last` (the whole
# game when `last` is empty). A folder includes only the folders before it, so
# a folder's tests need nothing above it; programs that link less build faster.
function(ventricle_link_through target last)
  get_property(folders GLOBAL PROPERTY VENTRICLE_FOLDERS)
  target_link_libraries(${target} PRIVATE ventricle_external)
  if(NOT "SDL_ON_DEMAND" IN_LIST ARGN)
    target_link_libraries(${target} PRIVATE ventricle_sdl)
  endif()
  foreach(path ${folders})
    string(REPLACE "/" "_" name "${path}")
    if(TARGET ventricle_${name})
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,ventricle_${name}>")
    endif()
    if(path STREQUAL last)
      break()
    endif()
  endforeach()
endfunction()
