# Included by tests/CMakeLists.txt. The garage's kill test runs garage_buyer_helper as the game that
# is killed in the middle of its purchases.
if(TARGET game_tests)
  add_executable(garage_buyer_helper ${CMAKE_CURRENT_LIST_DIR}/garage_buyer_helper.cpp)
  target_link_libraries(garage_buyer_helper PRIVATE sideways_content)
  add_dependencies(game_tests garage_buyer_helper)
  target_compile_definitions(game_tests PRIVATE SIDEWAYS_GARAGE_BUYER="$<TARGET_FILE:garage_buyer_helper>")
endif()
