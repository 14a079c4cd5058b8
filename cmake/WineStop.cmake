# Ends the Wine server of the tests' prefix (WINEPREFIX) and waits for it; a
# server that already ended is no failure.
execute_process(COMMAND ${WINESERVER} --kill OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${WINESERVER} --wait OUTPUT_QUIET ERROR_QUIET)
