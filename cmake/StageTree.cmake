# cmake -DSRC=<folder> -DDST=<folder> -P StageTree.cmake
# Copies every file of SRC into DST where DST lacks it or holds an older copy.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  set(to ${DST}/${f})
  if(NOT EXISTS ${to} OR ${SRC}/${f} IS_NEWER_THAN ${to})
    get_filename_component(d ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${d})
    file(COPY_FILE ${SRC}/${f} ${to})
  endif()
endforeach()
