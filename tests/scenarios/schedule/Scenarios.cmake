# Scheduled calls and reminders that need launch options: a start at a set date whose
# 21:00 reminder falls due during the run and is shown as a banner, then a second launch
# on the same data folder opened from that reminder; the request screen's stored delay,
# chosen in one launch and turned on in the next.
set(SCHEDULE_SCENARIOS ${CMAKE_CURRENT_LIST_DIR})
brondel_scenario(NAME notification_banner SCRIPT ${SCHEDULE_SCENARIOS}/notification_banner.txt DATA notification
                 ARGS --date "2026-12-23 20:59:50")
brondel_scenario(NAME notification_open SCRIPT ${SCHEDULE_SCENARIOS}/notification_open.txt DATA notification
                 AFTER notification_banner ARGS --date "2026-12-24 08:00:00" --open-notification 1)
brondel_scenario(NAME request_stored_first SCRIPT ${SCHEDULE_SCENARIOS}/request_first.txt DATA request_stored)
brondel_scenario(NAME request_stored_second SCRIPT ${SCHEDULE_SCENARIOS}/request_second.txt DATA request_stored
                 AFTER request_stored_first)
