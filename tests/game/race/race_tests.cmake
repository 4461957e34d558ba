# Included by tests/CMakeLists.txt. The race's online tests run the network package's in-process relay
# testbed and, for the three-process race, the real relay with race_client_helper as each player.
if(TARGET game_tests)
  target_sources(game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../platform/network/client/testbed_support.cpp)
  target_link_libraries(game_tests PRIVATE sideways_relay_core)
  add_executable(race_client_helper ${CMAKE_CURRENT_LIST_DIR}/race_client_helper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/race_hud_readout.cpp)
  target_link_libraries(race_client_helper PRIVATE sideways_content)
  add_dependencies(game_tests race_client_helper sideways-relay)
  target_compile_definitions(game_tests PRIVATE
    SIDEWAYS_RACE_CLIENT_HELPER="$<TARGET_FILE:race_client_helper>"
    SIDEWAYS_RELAY_EXE="$<TARGET_FILE:sideways-relay>")
endif()
