# Included by tests/CMakeLists.txt. The connectivity check and the reward play-test ask a web server of
# their own (the engine's web tests' local server); the house ads hold a race of the HUD tests' fixture.
set(SIDEWAYS_LOCAL_HTTP_SERVER ${CMAKE_CURRENT_LIST_DIR}/../../platform/engine/web/local_http_server_support.cpp)
foreach(suite game_tests app_tests)
  if(TARGET ${suite})
    target_sources(${suite} PRIVATE ${SIDEWAYS_LOCAL_HTTP_SERVER})
  endif()
endforeach()
if(TARGET backends_tests)
  target_sources(backends_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../race/race_fixture_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../hud/race_hud_fixture_support.cpp)
endif()
