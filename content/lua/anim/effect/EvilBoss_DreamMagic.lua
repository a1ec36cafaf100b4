-- The keeper's dream: soft pink light spreads over the whole view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local dream = anim_rect(0, 0, 1280, 720, 255, 170, 230, 90)
  anim_show(dream, 0, 2.5, 0.5)
end
