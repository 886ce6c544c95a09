# Scheduled calls and reminders that need launch options: a start at a set date whose
# 21:00 reminder falls due during the run and is shown as a banner, then a second launch
# on the same data folder opened from that reminder.
set(SCHEDULE_SCENARIOS ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME scenario_notification_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${SCENARIO_OUTPUT}/notification-data)
set_tests_properties(scenario_notification_fresh_data PROPERTIES FIXTURES_SETUP scenario_notification_data LABELS scenario)
add_test(NAME scenario_notification_banner
         COMMAND $<TARGET_FILE:brondel> --headless --script ${SCHEDULE_SCENARIOS}/notification_banner.txt
                 --data-dir ${SCENARIO_OUTPUT}/notification-data --date "2026-12-23 20:59:50"
         WORKING_DIRECTORY ${SCENARIO_OUTPUT})
set_tests_properties(scenario_notification_banner PROPERTIES LABELS scenario TIMEOUT 300
                     FIXTURES_REQUIRED scenario_notification_data FIXTURES_SETUP scenario_notification_shown)
add_test(NAME scenario_notification_open
         COMMAND $<TARGET_FILE:brondel> --headless --script ${SCHEDULE_SCENARIOS}/notification_open.txt
                 --data-dir ${SCENARIO_OUTPUT}/notification-data --date "2026-12-24 08:00:00" --open-notification 1
         WORKING_DIRECTORY ${SCENARIO_OUTPUT})
set_tests_properties(scenario_notification_open PROPERTIES LABELS scenario TIMEOUT 300
                     FIXTURES_REQUIRED "scenario_notification_data;scenario_notification_shown")
# The request screen's stored delay: chosen in one launch, turned on in the next.
add_test(NAME scenario_request_stored_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${SCENARIO_OUTPUT}/request_stored-data)
set_tests_properties(scenario_request_stored_fresh_data PROPERTIES FIXTURES_SETUP scenario_request_stored_data LABELS scenario)
add_test(NAME scenario_request_stored_first
         COMMAND $<TARGET_FILE:brondel> --headless --script ${SCHEDULE_SCENARIOS}/request_first.txt
                 --data-dir ${SCENARIO_OUTPUT}/request_stored-data
         WORKING_DIRECTORY ${SCENARIO_OUTPUT})
set_tests_properties(scenario_request_stored_first PROPERTIES LABELS scenario TIMEOUT 300
                     FIXTURES_REQUIRED scenario_request_stored_data FIXTURES_SETUP scenario_request_stored_chosen)
add_test(NAME scenario_request_stored_second
         COMMAND $<TARGET_FILE:brondel> --headless --script ${SCHEDULE_SCENARIOS}/request_second.txt
                 --data-dir ${SCENARIO_OUTPUT}/request_stored-data
         WORKING_DIRECTORY ${SCENARIO_OUTPUT})
set_tests_properties(scenario_request_stored_second PROPERTIES LABELS scenario TIMEOUT 300
                     FIXTURES_REQUIRED "scenario_request_stored_data;scenario_request_stored_chosen")
