-- The dream's mouth: a pale slit opens in the keeper and breathes out.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local mouth = anim_rect(580, 320, 120, 24, 255, 230, 250, 230)
  anim_show(mouth, 0.3, 2.5, 0.3)
end
