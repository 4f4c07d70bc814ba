# ombrel_generate_sysvars(TABLE <tsv> OUTDIR <dir> OUTPUT <var>
#                         [KERNEL_OUTDIR <dir> KERNEL_OUTPUT <var>]): runs
# gen_sysvars.py on the table whenever the table or the generator changes and
# sets <var> to the generated header, <dir>/KrSysVars.h; with KERNEL_OUTDIR
# also the kernel interface's lists, KrHostAppVariables.h and
# KrDatabaseVariables.h there, listed in the KERNEL_OUTPUT variable.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(OMBREL_SYSVARS_TABLE "${PROJECT_SOURCE_DIR}/NERITHQT/variables/sysvars.tsv")
set(OMBREL_SYSVARS_GENERATOR "${PROJECT_SOURCE_DIR}/NERITHQT/variables/gen_sysvars.py")

function(ombrel_generate_sysvars)
  cmake_parse_arguments(A "" "TABLE;OUTDIR;OUTPUT;KERNEL_OUTDIR;KERNEL_OUTPUT" "" ${ARGN})
  set(header "${A_OUTDIR}/KrSysVars.h")
  set(kernel_headers "")
  set(kernel_arg "")
  if(A_KERNEL_OUTDIR)
    set(kernel_headers "${A_KERNEL_OUTDIR}/KrHostAppVariables.h" "${A_KERNEL_OUTDIR}/KrDatabaseVariables.h")
    set(kernel_arg "${A_KERNEL_OUTDIR}")
  endif()
  add_custom_command(OUTPUT "${header}" ${kernel_headers}
    COMMAND Python3::Interpreter "${OMBREL_SYSVARS_GENERATOR}" "${A_TABLE}" "${A_OUTDIR}" ${kernel_arg}
    DEPENDS "${A_TABLE}" "${OMBREL_SYSVARS_GENERATOR}"
    COMMENT "Generating the system variables from ${A_TABLE}"
    VERBATIM)
  set(${A_OUTPUT} "${header}" PARENT_SCOPE)
  if(A_KERNEL_OUTPUT)
    set(${A_KERNEL_OUTPUT} ${kernel_headers} PARENT_SCOPE)
  endif()
endfunction()
