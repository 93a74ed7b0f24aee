# Tests of the DAT loader, its rules and the validation log; the loader's fuzz target.
tlx_add_gtest(loader_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/loader_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loader_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loader_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loader_golden_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loader_roundtrip_test.cpp
  LIBS tlx_model tlx_testsupport)
target_compile_definitions(loader_test PRIVATE TLX_LOADER_DATA="${CMAKE_CURRENT_LIST_DIR}/data")

tlx_add_fuzzer(fuzz_datload
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/loader_fuzz.cpp
  LIBS tlx_model tlx_testsupport)
if(TARGET fuzz_datload)
  set_target_properties(fuzz_datload PROPERTIES AUTOMOC OFF)
endif()
