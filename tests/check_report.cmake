# The end of a source check: every offending line listed, one a line, then
# the check fails with their count.
#   check_report(<list variable> "<what they are>")
function(check_report list what)
  if(${list})
    list(LENGTH ${list} count)
    string(REPLACE ";" "\n" report "${${list}}")
    message(NOTICE "${report}")
    message(FATAL_ERROR "${count} ${what}, listed above")
  endif()
endfunction()
