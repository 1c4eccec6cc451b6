# Static libraries are thin archives: they name the objects in the build tree
# instead of holding a second copy of them, which keeps a build folder about
# a gigabyte smaller. Nothing installs these archives.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
