# Records a procedure's autoplay as an input script (carewynd --record), keeping the file
# only when the autoplay reached the well-done screen.
# -DCAREWYND=... -DASSETS=... -DPROCEDURE=... -DOUT=...
execute_process(
  COMMAND ${CAREWYND} --headless --autoplay ${PROCEDURE} --assets ${ASSETS} --record ${OUT}.part
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "the ${PROCEDURE} autoplay did not reach the well-done screen:\n${err}")
endif()
file(RENAME ${OUT}.part ${OUT})
