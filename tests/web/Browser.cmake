# The web edition in Debian's Chromium, headless: the page served from a
# local server and played with real pointer and key events (game.test.js).
# The browser's own figures (first frame, idle) are bench/run's.
add_test(NAME web.browser.game
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser-test.sh game.test.js)
set_tests_properties(web.browser.game PROPERTIES
  LABELS web FIXTURES_REQUIRED web_build RUN_SERIAL TRUE TIMEOUT 1200
  ENVIRONMENT "BAMSO_WEB_ARTIFACTS=${CMAKE_BINARY_DIR}/Testing")

# The whole game to the win box, played with the mouse alone (wholegame.test.js):
# a test of its own, being the longest.
add_test(NAME web.browser.wholegame
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser-test.sh wholegame.test.js)
set_tests_properties(web.browser.wholegame PROPERTIES
  LABELS web FIXTURES_REQUIRED web_build RUN_SERIAL TRUE TIMEOUT 1800
  ENVIRONMENT "BAMSO_WEB_ARTIFACTS=${CMAKE_BINARY_DIR}/Testing")

# The page as a web app (delivery.test.js): the strict policy and the
# project's server, the loading window on a slow connection and its Retry,
# offline play after a first visit, installability, a new build taken, and
# the help window on a wide screen and a phone.
add_test(NAME web.browser.delivery
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser-test.sh delivery.test.js)
set_tests_properties(web.browser.delivery PROPERTIES
  LABELS web FIXTURES_REQUIRED web_build RUN_SERIAL TRUE TIMEOUT 1200
  ENVIRONMENT "BAMSO_WEB_ARTIFACTS=${CMAKE_BINARY_DIR}/Testing")

# Tablets and phones (touch.test.js): the game touched through emulated
# touch screens, on small viewports upright and sideways; the menus' marks
# and the tooltip at the page's edge with a mouse.
add_test(NAME web.browser.touch
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser-test.sh touch.test.js)
set_tests_properties(web.browser.touch PROPERTIES
  LABELS web FIXTURES_REQUIRED web_build RUN_SERIAL TRUE TIMEOUT 1800
  ENVIRONMENT "BAMSO_WEB_ARTIFACTS=${CMAKE_BINARY_DIR}/Testing")

# The game by keyboard alone and as a screen reader hears it (access.test.js).
add_test(NAME web.browser.access
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser-test.sh access.test.js)
set_tests_properties(web.browser.access PROPERTIES
  LABELS web FIXTURES_REQUIRED web_build RUN_SERIAL TRUE TIMEOUT 1500
  ENVIRONMENT "BAMSO_WEB_ARTIFACTS=${CMAKE_BINARY_DIR}/Testing")
