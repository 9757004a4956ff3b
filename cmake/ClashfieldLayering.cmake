# Each library shows the headers of its own folder only. Its include root is a folder of
# the build tree that holds one link to the source folder, so a file can include another
# library's header only when its library links that library: a wrong include fails to
# compile, and a missing link fails to link.
function(clashfield_header_root target folder)
  string(REPLACE "/" "_" name "${folder}")
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
