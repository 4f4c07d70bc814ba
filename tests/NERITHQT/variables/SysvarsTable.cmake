# The form of the system-variable master table, and the checker's own self-test.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(_sysvars_table "${PROJECT_SOURCE_DIR}/NERITHQT/variables/sysvars.tsv")
set(_sysvars_checks "${PROJECT_SOURCE_DIR}/NERITHQT/variables/KrVariableChecks.cpp")
add_test(NAME sysvars_table
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_sysvars_table.py"
          "${_sysvars_table}" "${_sysvars_checks}")
add_test(NAME sysvars_table_checker
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_sysvars_table.py" --self-test
          "${_sysvars_table}" "${_sysvars_checks}")
set_tests_properties(sysvars_table sysvars_table_checker PROPERTIES LABELS "unit;variables")
