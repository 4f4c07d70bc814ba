# ombrel_generate_sysvars(TABLE <tsv> OUTDIR <dir> OUTPUT <var>): runs
# gen_sysvars.py on the table whenever the table or the generator changes and
# sets <var> to the generated header, <dir>/KrSysVars.h.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(OMBREL_SYSVARS_GENERATOR "${CMAKE_CURRENT_LIST_DIR}/gen_sysvars.py")

function(ombrel_generate_sysvars)
  cmake_parse_arguments(A "" "TABLE;OUTDIR;OUTPUT" "" ${ARGN})
  set(header "${A_OUTDIR}/KrSysVars.h")
  add_custom_command(OUTPUT "${header}"
    COMMAND Python3::Interpreter "${OMBREL_SYSVARS_GENERATOR}" "${A_TABLE}" "${A_OUTDIR}"
    DEPENDS "${A_TABLE}" "${OMBREL_SYSVARS_GENERATOR}"
    COMMENT "Generating the system variables from ${A_TABLE}"
    VERBATIM)
  set(${A_OUTPUT} "${header}" PARENT_SCOPE)
endfunction()
