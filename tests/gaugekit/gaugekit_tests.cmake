# gaugekit's tests. Included by tests/CMakeLists.txt, whose test functions and environments they use.
set(GAUGEKIT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
