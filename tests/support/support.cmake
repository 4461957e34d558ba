# The tests' and benchmarks' way of running a program as a child process, of putting a bad link
# between it and the relay, and of reading back the game's screenshots. Included by
# tests/CMakeLists.txt, and by bench/CMakeLists.txt when the tests are not built.
include_guard(GLOBAL)
add_library(sideways_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/child_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/relay_child.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nats_child.cpp
  ${CMAKE_CURRENT_LIST_DIR}/relay_cluster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cluster_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ppm_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/udp_impairment_proxy.cpp)
target_include_directories(sideways_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
# The cluster's raw client speaks the wire protocol.
target_link_libraries(sideways_test_support PUBLIC Threads::Threads sideways_protocol)
# The relay child starts the relay built alongside.
target_compile_definitions(sideways_test_support PRIVATE SIDEWAYS_RELAY_EXE="$<TARGET_FILE:sideways-relay>")
add_dependencies(sideways_test_support sideways-relay)
