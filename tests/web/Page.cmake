# The page's own rules that need no browser, natively in every build: the
# clock that drives the game's timers on the page, the work area it gives the
# game in a viewport, and where a finger's right click lands.
add_executable(page_tests
  PageClockTest.cpp
  LetterboxTest.cpp
  TouchTargetTest.cpp
  ${PROJECT_SOURCE_DIR}/web/Letterbox.cpp
  ${PROJECT_SOURCE_DIR}/web/TouchTarget.cpp)
target_link_libraries(page_tests PRIVATE bamso_core bamso_testsupport GTest::gtest_main)
bamso_layer_includes(page_tests web)
gtest_discover_tests(page_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
