# Unity builds: each target compiles its sources sixteen to a translation unit. A cold build of
# the sanitized tests is then a fraction of the time (the precompiled headers, the Qt headers
# outside them and every inline function are read and compiled once per sixteen files instead
# of once per file), which keeps a fresh CI run on a small machine within its time. Turn it off
# for a quick edit-compile loop: -DTAVRIK_UNITY_BUILD=OFF.
option(TAVRIK_UNITY_BUILD "Compile sources in batches of sixteen" ON)
if(TAVRIK_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes a file included into a unity source for a header, and then warns that a coroutine
  # frame holding a type of that file's anonymous namespace has a field of internal linkage.
  add_compile_options(-Wno-subobject-linkage)
endif()

# Sources that cannot share a translation unit with their neighbours: each defines, in its
# anonymous namespace, a name that another file of its target defines too. A new file that
# fails to compile only in the unity build joins this list (or renames its helper).
set(TAVRIK_UNITY_SKIP
  src/core/design/controls/action_chip.cpp
  src/core/design/controls/app_search_field.cpp
  src/core/design/controls/filter_chip.cpp
  src/core/design/controls/segmented_choice.cpp
  src/core/design/overlays/request_dialog.cpp
  src/core/socketio/socket_io_packet.cpp
  src/features/ai_settings/domain/prompt_breakdown_report.cpp
  src/features/ai_settings/presentation/ai_failure_row.cpp
  src/features/ai_settings/presentation/ai_settings_screen.cpp
  src/features/ai_settings/presentation/assistant_check_section.cpp
  src/features/ai_settings/presentation/prompt_breakdown_section.cpp
  src/features/assistant/presentation/chat_texts.cpp
  src/features/assistant/presentation/chat_thread_pane.cpp
  src/features/assistant/presentation/confirmation_card.cpp
  src/features/assistant/presentation/conversation_history.cpp
  src/features/auth/presentation/join_invite_screen.cpp
  src/features/auth/presentation/login_screen.cpp
  src/features/auth/presentation/register_screen.cpp
  src/features/company_details/presentation/company_details_form.cpp
  src/features/items/presentation/set_price_dialog.cpp
  src/features/materials/presentation/materials_screen.cpp
  src/features/notifications/presentation/notification_row_painter.cpp
  src/features/operations/presentation/delivery_card.cpp
  src/features/orders/data/order_installation_repository.cpp
  src/features/orders/presentation/order_detail_view.cpp
  src/features/orders/presentation/start_production_button.cpp
  src/features/outbox/presentation/refused_command_card.cpp
  src/features/outbox/presentation/waiting_command_card.cpp
  src/features/production/presentation/station_queue_view.cpp
  src/features/production/presentation/work_order_detail_view.cpp
  src/features/production/presentation/workstations_screen.cpp
  src/features/tasks/presentation/task_card.cpp
  src/features/team/presentation/change_position_dialog.cpp
  src/features/team/presentation/invite_employee_dialog.cpp
  src/features/team/presentation/invite_success_dialog.cpp
  src/features/today/presentation/today_screen.cpp
  src/features/warehouse/presentation/stock_detail_view.cpp
  src/features/warehouse/presentation/stock_item_card.cpp
  src/features/warehouses/presentation/warehouse_dialogs.cpp
  src/features/warehouses/presentation/warehouses_screen.cpp
  tests/core/api/write_once_test.cpp
  tests/core/auth/session_controller_test.cpp
  tests/core/state/watch_scope_test.cpp
  tests/core/updates/update_repository_test.cpp
  tests/features/assistant/chat_cards_test.cpp
  tests/features/assistant/chat_screen_test.cpp
  tests/features/assistant/chat_thread_pane_test.cpp
  tests/features/auth/provisioning_repository_test.cpp
  tests/features/auth/register_screen_test.cpp
  tests/features/company_details/company_details_test.cpp
  tests/features/dashboard/dashboard_readers_test.cpp
  tests/features/deals/deal_test.cpp
  tests/features/enquiry_rodo/enquiry_rodo_repository_test.cpp
  tests/features/materials/material_item_test.cpp
  tests/features/one_write_per_press_test.cpp
  tests/features/operations/delivery_centre_screen_test.cpp
  tests/features/orders/command_outcome_test.cpp
  tests/features/orders/order_buttons_test.cpp
  tests/features/orders/order_detail_view_test.cpp
  tests/features/orders/order_writes_test.cpp
  tests/features/orders/sales_order_repository_test.cpp
  tests/features/outbox/troubled_outbox_store_test.cpp
  tests/features/production/work_order_repository_test.cpp
  tests/features/production/workstations_screen_test.cpp
  tests/features/quotes/quotes_screen_test.cpp
  tests/features/search/search_screen_test.cpp
  tests/features/today/today_screen_test.cpp
  tests/features/warehouse/stock_repository_test.cpp
  tests/features/warehouse/warehouse_screen_test.cpp
  tests/features/warehouses/warehouses_test.cpp
)
list(TRANSFORM TAVRIK_UNITY_SKIP PREPEND "${PROJECT_SOURCE_DIR}/")

# Called from the folder that defines the target, where its source properties live.
function(tavrik_use_unity_build target)
  if(NOT TAVRIK_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source IN_LIST TAVRIK_UNITY_SKIP)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
