-- The keeper's fall: its bulk fades as the game sinks it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local body = anim_rect(530, 150, 220, 260, 60, 20, 92, 230)
  anim_show(body, 0, 2.6, 1.2)
  local eye = anim_rect(610, 230, 60, 60, 232, 216, 255, 240)
  anim_show(eye, 0, 1.6, 0.8)
end
