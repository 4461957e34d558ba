# Included by tests/CMakeLists.txt. The two-process test runs the real relay and this helper, one
# player per process; network_tests gets both paths and builds them first.
add_executable(network_client_helper ${CMAKE_CURRENT_LIST_DIR}/network_client_helper.cpp)
target_link_libraries(network_client_helper PRIVATE sideways_network)
if(TARGET network_tests)
  add_dependencies(network_tests network_client_helper sideways-relay)
  target_compile_definitions(network_tests PRIVATE
    SIDEWAYS_NETWORK_CLIENT_HELPER="$<TARGET_FILE:network_client_helper>"
    SIDEWAYS_RELAY_EXE="$<TARGET_FILE:sideways-relay>")
endif()
