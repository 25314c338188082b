# Builds the page into OUT_DIR: installs the locked packages if they are missing, then runs the
# page's own build, with NODE_DIR (when not empty) first on PATH. Run as:
# cmake -DUI_DIR=<ui folder> -DOUT_DIR=<output folder> -DNODE_DIR=<folder or empty> -P build_page.cmake
if(NODE_DIR)
  set(ENV{PATH} "${NODE_DIR}:$ENV{PATH}")
endif()
if(NOT EXISTS ${UI_DIR}/node_modules)
  execute_process(COMMAND npm ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${UI_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND npm run build -- --outDir ${OUT_DIR} --emptyOutDir
  WORKING_DIRECTORY ${UI_DIR} COMMAND_ERROR_IS_FATAL ANY)
